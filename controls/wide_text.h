#pragma once
// Wide (UTF-16) text where its code units matter: the order of the wide CompareStr and UTF-16LE bytes of
// files and the clipboard, for texts held as UTF-8.

#include <string>
#include <string_view>

namespace controls {

// < 0, 0 or > 0 as a sorts before, equal to or after b by UTF-16 code units (a character above U+FFFF
// sorts by its lead surrogate, before U+E000).
int CompareUtf16Order(std::string_view a, std::string_view b);

// UTF-16LE bytes to UTF-8. A lone surrogate and an odd last byte become U+FFFD.
std::string DecodeUtf16Le(std::string_view bytes);
// UTF-8 to UTF-16LE bytes, without byte-order mark.
std::string EncodeUtf16Le(std::string_view utf8);

}  // namespace controls
