#pragma once
// The decimal digits of a double, as Format and FormatFloat round and print them.
//
// Digits come from the shortest decimal text that reads back as the same double (what a person typed or
// sees), cut to at most 15 significant digits, the precision a double guarantees; further rounding to
// the digits a picture asks for is half away from zero on those digits. So 2.675 prints "2.68",
// 1.005 prints "1.01" and 0.125 prints "0.13", as a clerk expects, though none of them is exact in binary.

namespace rtl {

// value = 0.d1d2d3... x 10^pointPos. No leading or trailing zero digit; zero has no digits.
struct DecimalDigits {
  static constexpr int kCapacity = 24;
  char digits[kCapacity] = {};
  int count = 0;
  int pointPos = 0;
  bool negative = false;

  bool IsZero() const { return count == 0; }
  // The digit at `index` (0 is the first significant digit), '0' beyond the stored ones.
  char DigitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
  // The digit `index` places right of the decimal point (negative: left of it, -1 the units).
  char DigitAfterPoint(int index) const { return DigitAt(pointPos + index); }
};

// The significant digits a double carries by default; more are noise of the binary representation.
inline constexpr int kDoubleSignificantDigits = 15;

// Finite values only. Rounded to 15 digits, then to maxSignificant; above 15 keeps the shortest
// round-trip digits (up to 17).
DecimalDigits DecimalFromDouble(double value, int maxSignificant = kDoubleSignificantDigits);

// Half away from zero, keeping `significant` digits / `decimals` digits after the point.
void RoundToSignificant(DecimalDigits& number, int significant);
void RoundToDecimals(DecimalDigits& number, int decimals);

}  // namespace rtl
