/*
 * Looks up the display names of codes in the host's dictionary tables. Single codes go through
 * CodeNameIn; levy names and insurance types depend on several codes, so their functions fetch a
 * table and ask it for a typed interface.
 */
#include "velquor/core/payment_names.h"

#include "common/dictionary_tables.h"
#include "host/typed_tables_intf.h"
#include "velquor/core/code_table_name.h"

namespace velquor {

std::string TaxOfficeName(const std::string& swjgDm) { return CodeNameIn(common::GetDictSwjg, swjgDm); }
std::string AgencyName(const std::string& sbjbjgDm) { return CodeNameIn(common::GetDictSbjbjg, sbjbjgDm); }
std::string AcceptorName(const std::string& swjgslrDm) { return CodeNameIn(common::GetDictSlr, swjgslrDm); }
std::string XzlxName(const std::string& xzlxDm) { return CodeNameIn(common::GetDictXzlx, xzlxDm); }

std::string LevyItemName(const std::string& zsxmDm, const std::string& zspmDm, int level) {
  common::DictTable table;
  common::GetDictZsxm(table);
  if (!table) return "";
  auto levyItems = table.As<host::IZsxmTable>();
  std::string name;
  // The third code is left empty, so only the item and sub-item codes go into this lookup.
  if (levyItems) levyItems->GetZsxmName(zsxmDm, zspmDm, "", level, name);
  return name;
}

std::string LevyDetailName(const std::string& zsxmDm, const std::string& zspmDm, const std::string& zszmDm, int level) {
  common::DictTable table;
  common::GetDictZsxm(table);
  // Without a table the pointer stays null, and the check below then leaves the name empty.
  auto levyItems = table ? table.As<host::IZsxmTable>() : rtl::ComPtr<host::IZsxmTable>();
  std::string name;
  if (levyItems) levyItems->GetZsxmName(zsxmDm, zspmDm, zszmDm, level, name);
  return name;
}

std::string InsuranceTypeName(const std::string& sbjbjgDm, const std::string& zsxmDm, const std::string& zspmDm,
                              const std::string& zszmDm) {
  common::DictTable table;
  common::GetDictXzlxBySylx(table);
  if (!table) return "";
  auto types = table.As<host::IXzlxTable>();
  if (!types) return "";
  std::string xzlxDm;
  std::string sylxDm;
  // The name takes two steps: the four codes are first mapped to the pair xzlxDm and sylxDm, and
  // that pair then selects the name.
  types->FindXzlx(sbjbjgDm, zsxmDm, zspmDm, zszmDm, "2", "02", xzlxDm, sylxDm);
  std::string name;
  types->GetXzlxName(xzlxDm, sylxDm, name);
  return name;
}

}  // namespace velquor
