#pragma once
// The plug-in's Base64 decoder: rtl's Base64 with a result code that says why decoding stopped. Decoding
// stops at the first fault and keeps the bytes decoded until then; nothing is raised. Text and result are
// byte strings.

#include <cstdint>
#include <string>
#include <string_view>

namespace carravel {

enum Base64Result : uint8_t {
  kBase64Done = 0,
  kBase64BadCharacter = 2,   // not in the alphabet, or "=" where a data character must stand
  kBase64BadLength = 3,      // the (filtered) length is not a multiple of 4
  kBase64EarlyPadding = 4,   // padding in a group that is not the last
  kBase64BadPadding = 5,     // the last group's third character is "=" but its fourth is not
};

class TBase64 {
public:
  // While set (the default), Decode first drops every character that is neither in the alphabet nor "="
  // (line breaks, blanks, "-", "_"), so wrapped text decodes as if written on one line.
  bool FilterInput = true;

  Base64Result Decode(std::string_view text, std::string& result) const;

  // True with the character's 6-bit value when it is in the alphabet ("=" is not).
  static bool CharValue(char ch, uint8_t& value);
  // The text without every character that is neither in the alphabet nor "=".
  static std::string StripText(std::string_view text);
};

}  // namespace carravel
