/*
 * Looks up a fee type by loading the code table as JSON and scanning its rows in order for the
 * first that fits.
 */
#include "velquor/refund/sbfsylx_lookup.h"

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "rtl/json_parse.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

namespace {

// An empty member in the row is a wildcard; an empty code fits only such a row.
bool Fits(const nlohmann::json& row, const char* member, const std::string& code) {
  const std::string wanted = RefundPathText(row, member);
  return wanted.empty() || wanted == code;
}

}  // namespace

std::string GetSbfsylx(const std::string& zsxmDm, const std::string& zspmDm, const std::string& zszmDm) {
  common::DictTable table;
  common::GetDictSbfsylx(table);
  if (!table) return "";
  std::string text;
  table->GetJson(text);
  const nlohmann::json rows = rtl::ParseJsonOrDiscarded(text);
  if (!rows.is_array()) return "";
  const std::string zszm = common::TCommonUtils::NullToEmpty(zszmDm);
  for (const auto& row : rows) {
    // Order matters: a general row placed before a more specific one hides it, and a match with an
    // empty sbfsylx still ends the search.
    if (RefundPathText(row, "dm") == zsxmDm && Fits(row, "zspmDm", zspmDm) && Fits(row, "zszmDm", zszm)) {
      return common::TCommonUtils::NullToEmpty(RefundPathText(row, "sbfsylx"));
    }
  }
  return "";
}

}  // namespace velquor
