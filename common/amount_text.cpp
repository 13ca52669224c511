#include "common/common_utils.h"

#include <algorithm>
#include <cmath>

#include "rtl/decimal_digits.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace common {

double TCommonUtils::RoundHalfAwayFromZero(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  rtl::DecimalDigits digits = rtl::DecimalFromDouble(x);
  rtl::RoundToDecimals(digits, std::clamp(decimals, 0, 15));
  if (digits.IsZero()) return 0.0;
  const std::string mantissa(digits.digits, static_cast<size_t>(digits.count));
  const std::string text = (digits.negative ? "-0." : "0.") + mantissa + "E" + rtl::IntToStr(digits.pointPos);
  return rtl::StrToFloat(text);
}

bool TCommonUtils::SameFloat(double a, double b) {
  const double difference = a - b;
  return difference > -1e-7 && difference < 1e-7;
}

bool TCommonUtils::TryStrToAmount(std::string_view text, Currency& amount) {
  amount = Currency();
  const std::string trimmed = rtl::Trim(text);
  if (trimmed.empty()) return false;
  double value = 0;
  if (!rtl::TryStrToFloat(rtl::Trim(rtl::StringReplace(trimmed, ",", "", rtl::ReplaceAll)), value)) return false;
  try {
    amount = Currency::FromDouble(RoundHalfAwayFromZero(value, 2));
  } catch (const rtl::Exception&) {
    return false;
  }
  return true;
}

std::string TCommonUtils::FormatAmount(double x) { return rtl::FormatThousands(x, 2); }

std::string TCommonUtils::FormatAmountText(std::string_view text) {
  Currency amount;
  return TryStrToAmount(text, amount) ? FormatAmount(amount.ToDouble()) : "";
}

}  // namespace common
