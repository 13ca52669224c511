#include "ostrane/association/contact_check.h"

namespace ostrane {

std::string DigitsOnly(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

std::string MobileRefusal(const std::string& digits) {
  if (digits.empty()) return "请输入手机号码！";
  return digits.size() == 11 && digits[0] == '1' ? "" : "手机号码不正确！";
}

}  // namespace ostrane
