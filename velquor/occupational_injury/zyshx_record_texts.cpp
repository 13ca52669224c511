/*
 * Turns a declaration record's JSON members into the texts and operation words of its grid row.
 * The declaration state comes from sbzt0, and jkzt is looked at just when that is "1", so a record
 * in another state offers "查看" alone and shows no payment status.
 */
#include "velquor/occupational_injury/zyshx_record_texts.h"

#include <cmath>

#include "common/amount_text.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

int32_t StateCodeOf(const nlohmann::json& record, const char* key) {
  int32_t code = -1;
  // Blanks around the number do no harm: " 2 " gives 2, while an empty text gives -1.
  return rtl::TryStrToInt(rtl::Trim(rtl::JsonMemberText(record, key)), code) ? code : -1;
}

bool IsDeclared(const nlohmann::json& record) { return rtl::JsonMemberText(record, "sbzt0") == "1"; }

}  // namespace

std::vector<std::string> ZyshxRecordLinks(const nlohmann::json& record) {
  if (!IsDeclared(record)) return {"查看"};
  const std::string jkzt = rtl::JsonMemberText(record, "jkzt");
  if (jkzt == "0") return {"查看", "缴费", "作废"};
  if (jkzt == "2") return {"查看", "缴费"};
  if (jkzt == "8") return {"查看", "作废"};
  return {"查看"};
}

std::string ZyshxDeclStatus(const nlohmann::json& record) { return DeclStatusName(StateCodeOf(record, "sbzt0")); }

std::string ZyshxPayStatus(const nlohmann::json& record) {
  return IsDeclared(record) ? PayStatusName(StateCodeOf(record, "jkzt")) : "";
}

std::string ZyshxTotal(const nlohmann::json& record) {
  double total = 0;
  // Infinity and NaN are kept from the formatter, and -1 means no amount; a total of 0 is still
  // shown.
  if (!rtl::TryStrToFloat(rtl::Trim(rtl::JsonMemberText(record, "yjfehj")), total) || !std::isfinite(total) || total == -1) {
    return "";
  }
  return common::GroupedAmountText(total);
}

bool ZyshxFailed(const nlohmann::json& record) { return rtl::JsonMemberText(record, "sbzt0") == "2"; }

}  // namespace velquor
