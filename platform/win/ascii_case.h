#pragma once
// Case rules for names the original compared without regard to case (file names, registry keys).
// Only ASCII letters fold: the system's non-ASCII names are Chinese, which has no case.

#include <string>
#include <string_view>

namespace win {

std::string LowerAscii(std::string_view text);
bool SameTextAscii(std::string_view a, std::string_view b);
bool EndsWithAscii(std::string_view text, std::string_view suffix);  // ignoring case

}  // namespace win
