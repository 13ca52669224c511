#pragma once
// Pieces of float text shared by Format and FormatFloat: fixed, scientific and general forms, exponents,
// and the words for values that are not numbers. None of them writes a sign unless it says so.

#include <string>

#include "rtl/decimal_digits.h"

namespace rtl {

// More integer digits than this and fixed forms give way to the general form, as the original did.
inline constexpr int kMaxFixedIntegerDigits = 18;

// Appends "NAN", "INF" or "-INF" and returns true; returns false for a finite value.
bool AppendNonFinite(std::string& out, double value);

// A minus sign is shown only for a value that is still negative after rounding ("-0.00" never appears).
inline bool ShowsMinus(const DecimalDigits& number) { return number.negative && !number.IsZero(); }

// The integer digits ("0" when none) then `decimals` digits after the separator. A thousandSeparator of
// '\0' means no grouping.
void AppendFixedDigits(std::string& out, const DecimalDigits& number, int decimals, char decimalSeparator,
                       char thousandSeparator);

// Format's fixed forms ("f", "n"): `decimals` digits after the point, sign included, the general form when
// the integer digits exceed kMaxFixedIntegerDigits, the words for values that are not numbers.
void AppendFixed(std::string& out, double value, int decimals, char decimalSeparator, char thousandSeparator);
// AppendFixed through the value's decimal digits, for every value. AppendFixed itself takes a shortcut for a
// value that is the double nearest to a whole number of its last decimal (an amount in cents), which prints
// the same.
void AppendFixedByDigits(std::string& out, double value, int decimals, char decimalSeparator, char thousandSeparator);

// "E" (or `letter`), the sign ('-' always, '+' when alwaysSign), at least minDigits digits.
void AppendExponent(std::string& out, int exponent, char letter, bool alwaysSign, int minDigits);

// "d.ddd" with `significant` digits and the "E+ddd" exponent; the number is already rounded.
void AppendScientific(std::string& out, const DecimalDigits& number, int significant, char decimalSeparator);

// Where the general form of a small value turns scientific: Format's "%g" keeps 0.00001 fixed, FloatToStr
// writes it "1E-5" and keeps 0.0001 fixed. The decimal exponent (value = 0.d x 10^e) of the last fixed value.
inline constexpr int kFormatLowestFixedExponent = -4;
inline constexpr int kFloatToStrLowestFixedExponent = -3;

// The shortest of fixed and scientific with `precision` significant digits, trailing zeros removed,
// sign included: fixed while the integer digits fit the precision and the value is not below the
// lowest fixed exponent.
void AppendGeneral(std::string& out, double value, int precision, int minExponentDigits, char decimalSeparator,
                   int lowestFixedExponent = kFormatLowestFixedExponent);

}  // namespace rtl
