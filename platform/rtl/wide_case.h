#pragma once
// Letter case of wide texts, as the original's wide routines see it: every Unicode letter has case, not
// only the ASCII ones. Each character maps to one character of the same UTF-16 length, so a position
// found in an upper-cased copy holds in the text it came from.

#include <string>
#include <string_view>

namespace rtl {

std::u16string WideUpperCase(std::u16string_view text);
// The same over UTF-8 text.
std::string WideUpperCaseUtf8(std::string_view text);

}  // namespace rtl
