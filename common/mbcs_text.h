#pragma once
// Cutting text to a number of bytes as it is stored in GBK, never splitting a double-byte character.

#include <string>
#include <string_view>

namespace common {

// The text when it takes at most n GBK bytes; otherwise its first n bytes, one less when byte n would be
// the first half of a double-byte character. n <= 0 gives "".
std::string LeftStrMbcs(std::string_view text, int n);

}  // namespace common
