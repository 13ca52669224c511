#pragma once
// Format: the original runtime's directive language, never printf's.
//
//   "%" [index ":"] ["-"] [width] ["." precision] type        ("%%" is a percent sign)
//
// index moves the argument pointer (0 is the first argument); "-" left-justifies; width pads with spaces
// to that many characters; index, width and precision may be "*", taken from the next integer argument
// (a negative width from "*" left-justifies). Types, upper or lower case:
//   d  integer, precision = at least that many digits (zero-padded)    u  the same, unsigned
//   x  integer in upper-case hex, precision as for d                   p  pointer, 16 hex digits
//   f  fixed, precision = decimals (default 2)                          n  as f, with thousand separators
//   m  money: settings' currency symbol and patterns, default currencyDecimals
//   e  "d.dddE+ddd", precision = significant digits (default 15)
//   g  general: shortest of fixed and scientific, precision = significant digits (default 15)
//   s  text or character, precision = at most that many characters
// Widths and precisions count characters (UTF-8 code points), never bytes. Floats round half away from
// zero on their shortest decimal digits (see decimal_digits.h); f, n and m take at most 18 decimals and
// e and g at most 18 digits. Integers for f/e/g/n/m, floats for d/u/x, numbers for s, a missing
// argument or a malformed directive raise EConvertError.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "rtl/format_arg.h"
#include "rtl/format_settings.h"

namespace rtl {

std::string Format(std::string_view format, std::initializer_list<FormatArg> args,
                   const FormatSettings& settings = DefaultFormatSettings());
std::string Format(std::string_view format, std::span<const FormatArg> args,
                   const FormatSettings& settings = DefaultFormatSettings());

// Format("%.<decimals>n", {value}) without reading a directive, for lists that print thousands of amounts.
std::string FormatThousands(double value, int decimals, const FormatSettings& settings = DefaultFormatSettings());

}  // namespace rtl
