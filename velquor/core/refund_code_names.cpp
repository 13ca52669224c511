/*
 * Finds the names behind codes in the host's dictionary tables. The levy names take three queries
 * to one table, while the other functions leave the lookup to CodeNameIn.
 */
#include "velquor/core/refund_code_names.h"

#include "common/dictionary_tables.h"
#include "host/typed_tables_intf.h"
#include "velquor/core/code_table_name.h"

namespace velquor {

std::array<std::string, 3> LevyItemNames(const std::string& zsxmDm, const std::string& zspmDm,
                                         const std::string& zszmDm) {
  std::array<std::string, 3> names;
  common::DictTable table;
  common::GetDictZsxm(table);
  // The caller still gets three strings, all empty, and can index them without a check.
  if (!table) return names;
  auto levyItems = table.As<host::IZsxmTable>();
  if (!levyItems) return names;
  // Each level passes one code more: level 0 only zsxmDm, level 2 all three.
  levyItems->GetZsxmName(zsxmDm, "", "", 0, names[0]);
  levyItems->GetZsxmName(zsxmDm, zspmDm, "", 1, names[1]);
  levyItems->GetZsxmName(zsxmDm, zspmDm, zszmDm, 2, names[2]);
  return names;
}

std::string PaymentKindName(const std::string& jhsx) { return CodeNameIn(&common::GetDictJhsxGz, jhsx); }

std::string IdTypeName(const std::string& sfzjlxDm) { return CodeNameIn(&common::GetDictZjlx, sfzjlxDm); }

}  // namespace velquor
