#include "velquor/payment/payment_names.h"

#include "common/dictionary_tables.h"
#include "host/typed_tables_intf.h"

namespace velquor {

std::string TaxOfficeName(const std::string& swjgDm) {
  common::DictTable table;
  common::GetDictSwjg(table);
  std::string name;
  if (table && !swjgDm.empty()) table->GetName(swjgDm, name);
  return name;
}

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
  types->FindXzlx(sbjbjgDm, zsxmDm, zspmDm, zszmDm, "2", "02", xzlxDm, sylxDm);
  std::string name;
  types->GetXzlxName(xzlxDm, sylxDm, name);
  return name;
}

}  // namespace velquor
