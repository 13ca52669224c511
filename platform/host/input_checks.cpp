/*
 * Checks typed text by form alone, cheapest test first, so that later steps can rely on the length
 * and digits already established.
 */
#include "host/input_checks.h"

#include <algorithm>
#include <cctype>

#include "rtl/date_time.h"

namespace host {

namespace {

// True for empty text, so callers test the length as well. The unsigned char parameter keeps bytes
// above 127 valid for isdigit.
bool AllDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsEmailCharacter(unsigned char c) { return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_' || c == '+'; }

}  // namespace

// Needs at least 17 characters, all digits. Sixteen zeros and a 1 give the sum 2, and kCheck[2] is
// 'X'.
char IdNumberCheckCharacter(const std::string& first17) {
  static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kCheck[] = "10X98765432";
  int sum = 0;
  for (int i = 0; i < 17; ++i) sum += (first17[i] - '0') * kWeights[i];
  return kCheck[sum % 11];
}

std::string IdNumberProblem(const std::string& number) {
  if (number.size() != 18) return "身份证号码应为18位！";
  const std::string first17 = number.substr(0, 17);
  if (!AllDigits(first17)) return "身份证号码前17位应为数字！";
  rtl::TDateTime birth = 0;
  // The digit test above keeps stoi from throwing; "19900230" fails here because February has no
  // 30th.
  if (!rtl::TryEncodeDate(std::stoi(number.substr(6, 4)), std::stoi(number.substr(10, 2)),
                          std::stoi(number.substr(12, 2)), birth)) {
    return "身份证号码中的出生日期无效！";
  }
  if (std::toupper(static_cast<unsigned char>(number[17])) != IdNumberCheckCharacter(first17)) {
    return "身份证号码校验位错误！";
  }
  return "";
}

bool IsEmailText(const std::string& text) {
  const size_t at = text.find('@');
  if (at == std::string::npos || at == 0 || text.find('@', at + 1) != std::string::npos) return false;
  if (!std::all_of(text.begin(), text.begin() + at, IsEmailCharacter)) return false;
  const std::string domain = text.substr(at + 1);
  // An empty domain has no dot and stops at the first test, before front() and back() could touch
  // an empty string.
  if (domain.find('.') == std::string::npos || domain.front() == '.' || domain.back() == '.' ||
      domain.find("..") != std::string::npos) {
    return false;
  }
  return std::all_of(domain.begin(), domain.end(), IsEmailCharacter);
}

bool IsMobileText(const std::string& text) { return text.size() == 11 && text[0] == '1' && AllDigits(text); }

bool IsPostcodeText(const std::string& text) { return text.size() == 6 && AllDigits(text); }

}  // namespace host
