#pragma once
// Numbers to text and back, as the original's IntToStr, IntToHex, StrToInt, FloatToStr and StrToFloat.
// Independent of the C locale: the decimal separator comes from rtl::FormatSettings.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "rtl/format_settings.h"

namespace rtl {

namespace detail {
std::string SignedToStr(int64_t value);
std::string UnsignedToStr(uint64_t value);
std::string BitsToHex(uint64_t bits, int digits);
}  // namespace detail

// Decimal digits with a leading "-" for negative values.
template <std::integral T>
std::string IntToStr(T value) {
  if constexpr (std::is_signed_v<T>) {
    return detail::SignedToStr(value);
  } else {
    return detail::UnsignedToStr(value);
  }
}

// Upper-case hexadecimal, zero-padded to at least digits. Negative values show their two's complement in
// 32 bits, or 64 for 64-bit types: IntToHex(-1, 2) is "FFFFFFFF".
template <std::integral T>
std::string IntToHex(T value, int digits) {
  using Unsigned = std::make_unsigned_t<std::conditional_t<(sizeof(T) <= 4), int32_t, T>>;
  return detail::BitsToHex(static_cast<Unsigned>(value), digits);
}

// Integer text: leading spaces, an optional sign, decimal digits or hexadecimal digits after "$", "x" or
// "0x" (either case), nothing after them. A decimal value outside the type's range fails; hexadecimal
// takes the type's full width, so "$FFFFFFFF" is -1 for StrToInt, as in the original.
// StrToInt and StrToInt64 raise EConvertError("'abc' is not a valid integer value").
int StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int defaultValue);
int64_t StrToInt64Def(std::string_view s, int64_t defaultValue);
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, int64_t& value);

// The shortest text of value with at most 15 significant digits. Fixed notation while the value has at
// most 15 integer digits and is at least 0.0001 (after rounding); otherwise "1.5E-7", "1E20" (no "+", no
// leading zeros in the exponent). The digits are those every float text takes (decimal_digits.h), so
// FloatToStr, Format and FormatFloat agree in every digit. Infinities and NaN give "INF", "-INF" and
// "NAN"; zero, also negative zero, gives "0".
std::string FloatToStr(double value, const FormatSettings& settings = DefaultFormatSettings());

// Floating-point text: spaces around it, an optional sign, digits with at most one decimal separator
// (settings.decimalSeparator) and at least one digit, an optional exponent ("e" or "E", optional sign,
// digits). No thousands separators. A value too large for a double fails; one too small becomes 0.
// StrToFloat raises EConvertError("'abc' is not a valid floating point value").
double StrToFloat(std::string_view s, const FormatSettings& settings = DefaultFormatSettings());
double StrToFloatDef(std::string_view s, double defaultValue,
                     const FormatSettings& settings = DefaultFormatSettings());
bool TryStrToFloat(std::string_view s, double& value, const FormatSettings& settings = DefaultFormatSettings());

}  // namespace rtl
