#pragma once
// Symbol fonts: text set in one names the font's pictures by character codes ("l" is a round bullet in
// "Wingdings"). Every family draws with the house font here, so such text is drawn as the Unicode symbols
// that the codes stand for.

#include <string>
#include <string_view>

namespace vcl {

// The text as the symbols it shows when `family` is a symbol font (its name in any case), else unchanged.
// Each character becomes one character; codes without a symbol stay as they are.
std::string SymbolFontText(std::string_view family, std::string_view text);

}  // namespace vcl
