/*
 * Converts a double to fixed point through its decimal digits rather than by multiplying, so
 * binary fractions do not disturb the rounding.
 */
#include "common/currency.h"

#include <cmath>

#include "rtl/decimal_digits.h"
#include "rtl/exception.h"
#include "rtl/number_text.h"

namespace common {

Currency Currency::FromDouble(double value) {
  if (!std::isfinite(value)) throw rtl::EConvertError("Invalid currency value");
  rtl::DecimalDigits digits = rtl::DecimalFromDouble(value);
  rtl::RoundToDecimals(digits, 4);
  int64_t scaled = 0;
  // Takes the integer digits and four decimals: 1.05 gives 1, 0, 5, 0, 0, that is 10500.
  for (int i = 0; i < digits.pointPos + 4; ++i) {
    const int digit = digits.DigitAt(i) - '0';
    if (__builtin_mul_overflow(scaled, 10, &scaled) || __builtin_add_overflow(scaled, digit, &scaled)) {
      throw rtl::EConvertError(rtl::FloatToStr(value) + " is out of the currency range");
    }
  }
  return Currency(digits.negative ? -scaled : scaled);
}

}  // namespace common
