#pragma once
// Texts as the original's 8-bit strings hold them: GBK bytes.

#include <string>
#include <string_view>

namespace carravel {

// The GBK bytes of the text; each character GBK cannot hold becomes "?", as Windows converts.
std::string AnsiText(std::string_view utf8);

}  // namespace carravel
