/*
 * Compares and lowers text byte by byte, changing only A to Z whatever the locale, so the bytes of
 * multi-byte UTF-8 characters pass through untouched.
 */
#include "win/ascii_case.h"

namespace win {

namespace {
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerChar(c);
  return result;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  }
  return true;
}

bool EndsWithAscii(std::string_view text, std::string_view suffix) {
  // The size is checked first because the unsigned subtraction would wrap around for a longer
  // suffix.
  return text.size() >= suffix.size() && SameTextAscii(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace win
