#pragma once
// Names that compare ignoring the case of ASCII letters, as the original's did: class and property names,
// window classes, registered messages, registry keys and values. Other bytes compare as they are.

#include <algorithm>
#include <string>
#include <string_view>

namespace rtl {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The form under which a name is filed: ASCII letters lowered, other bytes kept.
inline std::string AsciiNameKey(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), AsciiLower);
  return key;
}

constexpr bool SameAsciiName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace rtl
