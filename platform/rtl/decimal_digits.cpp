/*
 * Turns a double into decimal digits and rounds them as text, so that no binary arithmetic
 * disturbs the result. DecimalFromDouble builds the digits, and both public rounding functions
 * reduce their request to a count of digits for RoundKeeping. The sign is set once and rounding
 * leaves it alone, so a number rounded to zero can still be marked negative.
 */
#include "rtl/decimal_digits.h"

#include <charconv>
#include <cmath>

namespace rtl {
namespace {

void StripTrailingZeros(DecimalDigits& number) {
  while (number.count > 0 && number.digits[number.count - 1] == '0') --number.count;
  if (number.count == 0) number.pointPos = 0;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void RoundKeeping(DecimalDigits& number, int keep) {
  if (number.count <= keep) return;
  if (keep < 0) {
    number.count = 0;
    number.pointPos = 0;
    return;
  }
  // With keep at 0 the first digit decides: 0.06 to one decimal has pointPos -1, and its 6 carries
  // into a new leading 1, giving 0.1.
  const bool roundUp = number.digits[keep] >= '5';
  number.count = keep;
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && number.digits[i] == '9') --i;
    // All kept digits were nines: 9.96 to one decimal becomes the single digit 1 with pointPos 2,
    // which is 10.
    if (i < 0) {
      number.digits[0] = '1';
      number.count = 1;
      ++number.pointPos;
    } else {
      ++number.digits[i];
      // The nines after i have turned into zeros, which are not stored: 1.96 to one decimal
      // becomes the single digit 2.
      number.count = i + 1;
    }
  }
  StripTrailingZeros(number);
}

}  // namespace

DecimalDigits DecimalFromDouble(double value, int maxSignificant) {
  DecimalDigits number;
  number.negative = std::signbit(value);
  if (value == 0) return number;

  // Shortest round-trip form: "d[.ddd]e[+-]xx".
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
  const char* p = text;
  while (p < result.ptr && *p != 'e') {
    if (*p != '.' && number.count < DecimalDigits::kCapacity) number.digits[number.count++] = *p;
    ++p;
  }
  int exponent = 0;
  // from_chars accepts a minus sign but no plus, so a plus is stepped over.
  std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent);
  // The text has one digit before its point, the struct none: 1.25e-02 becomes 0.125 x 10^-1.
  number.pointPos = exponent + 1;
  StripTrailingZeros(number);
  // Always through 15 digits first, so that fewer digits round the same as a picture would.
  RoundToSignificant(number, maxSignificant > kDoubleSignificantDigits ? maxSignificant : kDoubleSignificantDigits);
  RoundToSignificant(number, maxSignificant);
  return number;
}

void RoundToSignificant(DecimalDigits& number, int significant) { RoundKeeping(number, significant); }

void RoundToDecimals(DecimalDigits& number, int decimals) {
  if (number.IsZero()) return;
  // 1234.567 has pointPos 4, so two decimals keep six digits.
  RoundKeeping(number, number.pointPos + decimals);
}

}  // namespace rtl
