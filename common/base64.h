#pragma once
// Base64 of byte strings with the standard alphabet of RFC 4648 and "=" padding, without line breaks.

#include <string>
#include <string_view>

namespace common {

std::string Base64EncodeStr(std::string_view bytes);
// The bytes of a Base64 text. A text whose length is 0 or not a multiple of 4, or that holds a character
// outside the alphabet (padding other than one or two final "="), gives "".
std::string Base64DecodeStr(std::string_view text);

}  // namespace common
