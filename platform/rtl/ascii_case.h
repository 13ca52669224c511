#pragma once
// Case rules of the lists and ini files: ASCII letters compare without case, every other byte (the
// bytes of Chinese characters included) by its value. Letters fold to lower case, so '_' sorts before
// letters as it does in the original's ordering.

#include <string>
#include <string_view>

namespace rtl {

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLowerCase(std::string_view text);

// Negative, zero or positive as a sorts before, with or after b.
int CompareAsciiCaseless(std::string_view a, std::string_view b);
int CompareBytes(std::string_view a, std::string_view b);

inline bool SameAsciiCaseless(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareAsciiCaseless(a, b) == 0;
}

}  // namespace rtl
