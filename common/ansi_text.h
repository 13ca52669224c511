#pragma once
// Texts as 8-bit strings of the system code page hold them: GBK bytes.

#include <string>
#include <string_view>

namespace common {

// The GBK bytes of the text; each character GBK cannot hold becomes "?", as Windows converts.
std::string AnsiText(std::string_view utf8);

}  // namespace common
