/*
 * Chooses the refusal message, telling an empty entry from a malformed one.
 */
#include "ostrane/association/contact_check.h"

namespace ostrane {

std::string MobileRefusal(const std::string& digits) {
  if (digits.empty()) return "请输入手机号码！";
  return IsValidMobile(digits) ? "" : "手机号码不正确！";
}

}  // namespace ostrane
