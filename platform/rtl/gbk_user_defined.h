#pragma once
// GBK's user-defined areas and the private-use characters Windows code page 936 gives them, row by row:
// AAA1-AFFE -> U+E000..U+E233 and F8A1-FEFE -> U+E234..U+E4C5 (94 cells a row, trail A1-FE), then
// A140-A7A0 -> U+E4C6..U+E765 (96 cells a row, trail 40-7E and 80-A0). Characters a user made with the
// original's tools live there, so one of them must not make a whole file unreadable.

#include <string>

namespace rtl {

// The private-use character of a double-byte code in a user-defined area, or 0 for any other code.
char32_t UserDefinedGbkToPrivateUse(unsigned char lead, unsigned char trail);

// Appends the two GBK bytes of a private-use character U+E000..U+E765 and returns true; false (nothing
// appended) for any other character.
bool AppendUserDefinedGbk(std::string& out, char32_t code);

}  // namespace rtl
