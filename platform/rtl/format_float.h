#pragma once
// FormatFloat: the original runtime's picture language for numbers.
//
//   0        a digit, "0" when the number has none there
//   #        a digit when the number has one there, else nothing
//   .        the first one places the decimal separator (shown only when decimals follow); others ignored
//   ,        anywhere in the picture: group the integer digits by thousands
//   E+ E- e+ e-   scientific; up to four "0" after it give the least exponent digits; "+" always shows
//            the exponent's sign, "-" only a minus
//   '...' "..."   literal text
//   ;        sections: positive;negative;zero. The negative section shows no minus sign of its own;
//            without it negative numbers use the first with a leading "-".
// Anything else, "%" included, is literal text: the number is never scaled.
// Rounding is half away from zero on the shortest decimal digits (see decimal_digits.h). A value that
// rounds to zero uses the zero section, else the first one without a sign ("-0.00" never appears).
// More than 18 integer digits, or an empty picture, give the general form ("1E20"); NaN and infinities
// give "NAN", "INF", "-INF".

#include <string>
#include <string_view>

#include "rtl/format_settings.h"

namespace rtl {

std::string FormatFloat(std::string_view format, double value,
                        const FormatSettings& settings = DefaultFormatSettings());

}  // namespace rtl
