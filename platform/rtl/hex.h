#pragma once
// Byte strings as hexadecimal text: two digits a byte, no separators. Numbers are IntToHex's (number_text.h).

#include <string>
#include <string_view>

namespace rtl {

// The value of a hex digit of either case; -1 for any other character.
int HexDigitValue(char c);

std::string HexLower(std::string_view bytes);
std::string HexUpper(std::string_view bytes);

// Pairs of digits of either case; white space between pairs is skipped. EConvertError for any other
// character or an odd number of digits.
std::string HexDecode(std::string_view text);

}  // namespace rtl
