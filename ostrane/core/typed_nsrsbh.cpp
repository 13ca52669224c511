#include "ostrane/core/typed_nsrsbh.h"

#include "rtl/strings.h"

namespace ostrane {

namespace {

bool AllowedCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

}  // namespace

std::string TypedNsrsbhError(const std::string& typed) {
  const std::string trimmed = rtl::Trim(typed);
  if (trimmed.empty() || trimmed == kNsrsbhPrompt) return "请输入纳税人识别号。";
  for (char c : trimmed) {
    if (!AllowedCharacter(c)) return "您输入的内容包含非法字符，支持数字、字母和特殊字符（仅限英文减号\"-\"）。";
  }
  // Only blanks lie around the checked characters, one byte each.
  if (typed.size() > 20) return "您输入的纳税人识别号长度不能大于20位，请检查有无空格。";
  return "";
}

}  // namespace ostrane
