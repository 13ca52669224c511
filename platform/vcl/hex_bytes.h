#pragma once
// Binary data as hexadecimal text, the form binary property values take when they are read and written
// as text ("Picture.Data").

#include <string>
#include <string_view>

namespace vcl {

// Upper-case digits, two per byte, no separators.
std::string BytesToHex(std::string_view bytes);
// Pairs of digits of either case; white space between pairs is skipped. rtl::EConvertError for any other
// character or an odd number of digits.
std::string HexToBytes(std::string_view text);

}  // namespace vcl
