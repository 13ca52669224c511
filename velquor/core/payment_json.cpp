/*
 * Reads flags, integers and amounts from JSON objects whose members may be missing or of another
 * type, giving false, the caller's fallback or a zero amount then. MemberAmount passes the
 * member's text to TextAmount, so both read amounts by the same rule.
 */
#include "velquor/core/payment_json.h"

#include "common/common_utils.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace velquor {

bool MemberFlag(const nlohmann::json& object, const std::string& key) {
  if (!object.is_object()) return false;
  auto found = object.find(key);
  if (found == object.end()) return false;
  if (found->is_boolean()) return found->get<bool>();
  // The text "true" matches in any letter case, while a JSON number 1 is no flag and ends as
  // false.
  if (found->is_string()) return rtl::SameText(found->get<std::string>(), "true") || found->get<std::string>() == "1";
  return false;
}

int32_t MemberInt(const nlohmann::json& object, const std::string& key, int32_t fallback) {
  if (!object.is_object()) return fallback;
  auto found = object.find(key);
  if (found == object.end()) return fallback;
  if (found->is_number_integer()) {
    const int64_t value = found->get<int64_t>();
    // 2147483648, one past INT32_MAX, gives the fallback instead of being narrowed to a negative
    // number.
    return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int32_t>(value) : fallback;
  }
  if (!found->is_string()) return fallback;
  int32_t value = 0;
  return rtl::TryStrToInt(rtl::Trim(found->get<std::string>()), value) ? value : fallback;
}

common::Currency TextAmount(const std::string& text) {
  common::Currency amount;
  if (!common::TCommonUtils::TryStrToAmount(text, amount)) return common::Currency();
  return amount;
}

common::Currency MemberAmount(const nlohmann::json& object, const std::string& key) {
  return TextAmount(rtl::JsonMemberText(object, key));
}

common::Currency AddAmounts(common::Currency a, common::Currency b) {
  return common::Currency::FromScaled(a.Scaled() + b.Scaled());
}

}  // namespace velquor
