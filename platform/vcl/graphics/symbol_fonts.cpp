#include "vcl/graphics/symbol_fonts.h"

#include <glib.h>

#include <map>

#include "rtl/strings.h"

namespace vcl {

namespace {

// Wingdings codes and the Unicode symbols they show: the pictures whose symbol the house font can draw (the
// password bullet "l" among them); the others stay as they are.
const std::map<char32_t, char32_t>& WingdingsSymbols() {
  static const std::map<char32_t, char32_t> table = [] {
    std::map<char32_t, char32_t> t{
        {0x28, 0x260E}, {0x45, 0x261C}, {0x46, 0x261E}, {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1},
        {0x75, 0x25C6}, {0x9E, 0x00B7}, {0x9F, 0x2022}, {0xA0, 0x25AA}, {0xA1, 0x25CB}, {0xA5, 0x25CE},
        {0xAB, 0x2605}, {0xEF, 0x21E6}, {0xF0, 0x21E8}, {0xF1, 0x21E7}, {0xF2, 0x21E9}, {0xF4, 0x21F3},
        {0xFC, 0x2714},
    };
    for (char32_t i = 0; i < 10; ++i) t[0x81 + i] = 0x2460 + i;  // circled digits one to ten
    return t;
  }();
  return table;
}

// Symbol fonts also reach their pictures through the private-use codes U+F020 to U+F0FF.
constexpr char32_t kSymbolPrivateBase = 0xF000;

char32_t SymbolFor(const std::map<char32_t, char32_t>& table, char32_t ch) {
  char32_t code = ch >= kSymbolPrivateBase + 0x20 && ch <= kSymbolPrivateBase + 0xFF ? ch - kSymbolPrivateBase : ch;
  auto found = table.find(code);
  return found == table.end() ? ch : found->second;
}

}  // namespace

std::string SymbolFontText(std::string_view family, std::string_view text) {
  if (!rtl::SameText(family, "Wingdings")) return std::string(text);
  const auto& table = WingdingsSymbols();
  std::string shown;
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
    char utf8[6];
    int length = g_unichar_to_utf8(SymbolFor(table, g_utf8_get_char(p)), utf8);
    shown.append(utf8, static_cast<size_t>(length));
  }
  return shown;
}

}  // namespace vcl
