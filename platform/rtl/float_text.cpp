#include "rtl/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rtl {

bool AppendNonFinite(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NAN";
  } else if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
  } else {
    return false;
  }
  return true;
}

void AppendFixedDigits(std::string& out, const DecimalDigits& number, int decimals, char decimalSeparator,
                       char thousandSeparator) {
  if (number.pointPos <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < number.pointPos; ++i) {
      out += number.DigitAt(i);
      const int digitsLeft = number.pointPos - i - 1;
      if (thousandSeparator != '\0' && digitsLeft > 0 && digitsLeft % 3 == 0) out += thousandSeparator;
    }
  }
  if (decimals <= 0) return;
  out += decimalSeparator;
  for (int i = 0; i < decimals; ++i) out += number.DigitAfterPoint(i);
}

void AppendExponent(std::string& out, int exponent, char letter, bool alwaysSign, int minDigits) {
  out += letter;
  if (exponent < 0) {
    out += '-';
  } else if (alwaysSign) {
    out += '+';
  }
  const std::string digits = std::to_string(std::abs(exponent));
  for (int i = static_cast<int>(digits.size()); i < minDigits; ++i) out += '0';
  out += digits;
}

void AppendScientific(std::string& out, const DecimalDigits& number, int significant, char decimalSeparator) {
  out += number.DigitAt(0);
  if (significant > 1) {
    out += decimalSeparator;
    for (int i = 1; i < significant; ++i) out += number.DigitAt(i);
  }
  AppendExponent(out, number.IsZero() ? 0 : number.pointPos - 1, 'E', true, 3);
}

namespace {

constexpr int kMaxScaledDecimals = 4;
constexpr double kPowersOfTen[kMaxScaledDecimals + 1] = {1, 10, 100, 1000, 10000};
// Below this many units of the last decimal a value has at most 15 significant digits, and doubles lie
// closer together than one unit, so no other number of units reads back as the same double.
constexpr double kMaxScaledMagnitude = 1e15;

// The value as a whole number of units of its last decimal, when it is the double nearest to one.
bool ScaledInteger(double value, int decimals, long long& units) {
  if (decimals < 0 || decimals > kMaxScaledDecimals || !std::isfinite(value)) return false;
  const double scale = kPowersOfTen[decimals];
  const double scaled = value * scale;
  if (!(std::fabs(scaled) < kMaxScaledMagnitude)) return false;
  units = std::llround(scaled);
  return static_cast<double>(units) / scale == value;
}

// The shortest decimal text of such a value has no more decimals than asked, so it is exactly `units`.
void AppendScaledInteger(std::string& out, long long units, int decimals, char decimalSeparator,
                         char thousandSeparator) {
  char digits[24];
  char* const digitsEnd = std::to_chars(digits, digits + sizeof digits, units < 0 ? -units : units).ptr;
  // At least one integer digit: cents below one unit print "0.05".
  char padded[24];
  const int count = static_cast<int>(digitsEnd - digits);
  const int width = std::max(count, decimals + 1);
  std::fill(padded, padded + (width - count), '0');
  std::copy(digits, digitsEnd, padded + (width - count));
  // 15 digits, their separators, a sign and a decimal separator fit.
  char text[48];
  char* p = text;
  if (units < 0) *p++ = '-';
  const int integerDigits = width - decimals;
  for (int i = 0; i < integerDigits; ++i) {
    *p++ = padded[i];
    const int digitsLeft = integerDigits - i - 1;
    if (thousandSeparator != '\0' && digitsLeft > 0 && digitsLeft % 3 == 0) *p++ = thousandSeparator;
  }
  if (decimals > 0) {
    *p++ = decimalSeparator;
    p = std::copy(padded + integerDigits, padded + width, p);
  }
  out.append(text, p);
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals, char decimalSeparator, char thousandSeparator) {
  long long units = 0;
  if (ScaledInteger(value, decimals, units)) {
    AppendScaledInteger(out, units, decimals, decimalSeparator, thousandSeparator);
    return;
  }
  AppendFixedByDigits(out, value, decimals, decimalSeparator, thousandSeparator);
}

void AppendFixedByDigits(std::string& out, double value, int decimals, char decimalSeparator, char thousandSeparator) {
  if (AppendNonFinite(out, value)) return;
  DecimalDigits number = DecimalFromDouble(value);
  RoundToDecimals(number, decimals);
  if (number.pointPos > kMaxFixedIntegerDigits) {
    AppendGeneral(out, value, kDoubleSignificantDigits, 0, decimalSeparator);
    return;
  }
  if (ShowsMinus(number)) out += '-';
  AppendFixedDigits(out, number, decimals, decimalSeparator, thousandSeparator);
}

void AppendGeneral(std::string& out, double value, int precision, int minExponentDigits, char decimalSeparator,
                   int lowestFixedExponent) {
  if (AppendNonFinite(out, value)) return;
  const DecimalDigits number = DecimalFromDouble(value, precision);
  if (number.IsZero()) {
    out += '0';
    return;
  }
  if (number.negative) out += '-';
  if (number.pointPos > precision || number.pointPos < lowestFixedExponent) {
    out += number.digits[0];
    if (number.count > 1) {
      out += decimalSeparator;
      out.append(number.digits + 1, number.count - 1);
    }
    AppendExponent(out, number.pointPos - 1, 'E', false, minExponentDigits);
    return;
  }
  const int decimals = number.count > number.pointPos ? number.count - number.pointPos : 0;
  AppendFixedDigits(out, number, decimals, decimalSeparator, '\0');
}

}  // namespace rtl
