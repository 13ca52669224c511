#pragma once
// A text with its ASCII letters raised to capitals; other bytes (the Chinese ones) stay as they are.

#include <string>

namespace carravel {

inline std::string AsciiUpperText(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace carravel
