/*
 * Maps a fee record's agency and three levy codes to a pair of insurance-type codes through a
 * dictionary table.
 */
#include "velquor/query/record_insurance_type.h"

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "host/typed_tables_intf.h"
#include "rtl/json_member_text.h"
#include "velquor/core/payment_json.h"

namespace velquor {

std::pair<std::string, std::string> FeeRecordInsuranceType(const nlohmann::json& record) {
  common::DictTable table;
  common::GetDictXzlxBySylx(table);
  auto types = table ? table.As<host::IXzlxTable>() : rtl::ComPtr<host::IXzlxTable>();
  std::pair<std::string, std::string> pair;
  // Without a table, or when it lacks this interface, the lookup is skipped and both texts stay
  // empty.
  if (types) {
    types->FindXzlx(rtl::JsonMemberText(record, "sbjbjgDm"), rtl::JsonMemberText(record, "zsxmDm"), rtl::JsonMemberText(record, "zspmDm"),
                    rtl::JsonMemberText(record, "zszmDm"), "2", "02", pair.first, pair.second);
  }
  return pair;
}

}  // namespace velquor
