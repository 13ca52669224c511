/*
 * Checks and reads typed amounts and months by their characters, without locale or calendar; each
 * function looks at the text's shape first and only then converts or cuts it.
 */
#include "host/scripted/wage_texts.h"

#include <cctype>
#include <charconv>

#include "rtl/strings.h"

namespace host {

namespace {

// The largest currency value, 922337203685477.5807.
constexpr double kCurrencyMax = 922337203685477.58;

bool NonEmptyDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

}  // namespace

// " 5,000.50 " becomes "5000.50" and gives 5000.5, while "5." and ".5" fail because digits are
// needed on both sides of a point. The digit check comes before from_chars, which would also take
// "1e3" or "nan".
bool ParseWageText(const std::string& text, double& amount) {
  amount = -1;
  std::string plain = rtl::StringReplace(rtl::Trim(text), ",", "", rtl::ReplaceAll);
  size_t point = plain.find('.');
  std::string whole = plain.substr(0, point);
  std::string decimals = point == std::string::npos ? "" : plain.substr(point + 1);
  if (!NonEmptyDigits(whole) || (point != std::string::npos && (!NonEmptyDigits(decimals) || decimals.size() > 2))) {
    return false;
  }
  double value = 0;
  auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error != std::errc() || end != plain.data() + plain.size() || value > kCurrencyMax) return false;
  amount = value;
  return true;
}

bool IsMonthText(const std::string& text) {
  if (text.size() != 7 || text[4] != '-') return false;
  std::string year = text.substr(0, 4), month = text.substr(5, 2);
  // Comparing as text works because both sides are two digits.
  return NonEmptyDigits(year) && NonEmptyDigits(month) && month >= "01" && month <= "12";
}

std::string MonthOfCell(const std::string& text) {
  // The length is tested first, so the fixed positions exist. The day needs only to be two digits.
  const bool dated = (text.size() == 10 || (text.size() == 19 && text[10] == ' ')) && text[7] == '-' &&
                     NonEmptyDigits(text.substr(8, 2)) && IsMonthText(text.substr(0, 7));
  return dated ? text.substr(0, 7) : text;
}

}  // namespace host
