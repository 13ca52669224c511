/*
 * Turns codes into display names through the host's dictionaries. Lookups by a single code share
 * one helper, while levy items and insurance types need the typed interface behind the table. A
 * dictionary that is not available gives an empty name, so callers can put the result straight
 * into a text.
 */
#include "velquor/payment/payment_names.h"

#include "common/dictionary_tables.h"
#include "host/typed_tables_intf.h"

namespace velquor {

namespace {

std::string NameIn(void (*fetch)(common::DictTable&), const std::string& code) {
  common::DictTable table;
  fetch(table);
  std::string name;
  // An empty code is never looked up, so it gives an empty name.
  if (table && !code.empty()) table->GetName(code, name);
  return name;
}

}  // namespace

std::string TaxOfficeName(const std::string& swjgDm) { return NameIn(common::GetDictSwjg, swjgDm); }
std::string AgencyName(const std::string& sbjbjgDm) { return NameIn(common::GetDictSbjbjg, sbjbjgDm); }
std::string AcceptorName(const std::string& swjgslrDm) { return NameIn(common::GetDictSlr, swjgslrDm); }
std::string XzlxName(const std::string& xzlxDm) { return NameIn(common::GetDictXzlx, xzlxDm); }

std::string LevyItemName(const std::string& zsxmDm, const std::string& zspmDm, int level) {
  common::DictTable table;
  common::GetDictZsxm(table);
  if (!table) return "";
  auto levyItems = table.As<host::IZsxmTable>();
  std::string name;
  if (levyItems) levyItems->GetZsxmName(zsxmDm, zspmDm, "", level, name);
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
  // Has to run before GetXzlxName, which needs the two codes it fills in.
  types->FindXzlx(sbjbjgDm, zsxmDm, zspmDm, zszmDm, "2", "02", xzlxDm, sylxDm);
  std::string name;
  types->GetXzlxName(xzlxDm, sylxDm, name);
  return name;
}

}  // namespace velquor
