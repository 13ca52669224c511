#include "rtl/float_text.h"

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

void AppendFixed(std::string& out, double value, int decimals, char decimalSeparator, char thousandSeparator) {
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
