#include "common/amount_text.h"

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

namespace {

// The amount of a plain decimal text ("-1234.5": a sign, up to 14 digits before the point and two after
// it), read exactly without the trip through a double; false for any other text. Lists read one amount
// per row, and most of them are written this way.
bool TryPlainDecimalAmount(std::string_view text, Currency& amount) {
  constexpr size_t kWholeDigits = 14;  // within the currency's range
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() || fraction.size() > 2 || (point != std::string_view::npos && fraction.empty()) ||
      whole.size() > kWholeDigits) {
    return false;
  }
  int64_t scaled = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return false;
    scaled = scaled * 10 + (c - '0');
  }
  int64_t hundredths = 0;
  for (size_t i = 0; i < 2; ++i) {
    const char c = i < fraction.size() ? fraction[i] : '0';
    if (c < '0' || c > '9') return false;
    hundredths = hundredths * 10 + (c - '0');
  }
  scaled = scaled * Currency::kScale + hundredths * (Currency::kScale / 100);
  amount = Currency::FromScaled(negative ? -scaled : scaled);
  return true;
}

}  // namespace

bool TCommonUtils::TryStrToAmount(std::string_view text, Currency& amount) {
  amount = Currency();
  if (TryPlainDecimalAmount(text, amount)) return true;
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

std::string GroupedAmountText(double amount) { return rtl::FormatThousands(amount, 2); }

// Through the double, as the views printed a currency before: the same text for every amount below 1e11.
std::string GroupedAmountText(Currency amount) { return GroupedAmountText(amount.ToDouble()); }

std::string PlainAmountText(double amount) { return rtl::Format("%.2f", {amount}); }

std::string PlainAmountText(Currency amount) { return PlainAmountText(amount.ToDouble()); }

std::string TCommonUtils::FormatAmount(double x) { return GroupedAmountText(x); }

std::string TCommonUtils::FormatAmountText(std::string_view text) {
  Currency amount;
  return TryStrToAmount(text, amount) ? GroupedAmountText(amount) : std::string();
}

}  // namespace common
