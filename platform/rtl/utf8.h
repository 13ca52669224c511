#pragma once
// Stepping through UTF-8 text one character (code point) at a time.

#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// Decodes the character at text[i] (i < text.size()). On success returns its code point and moves i past it;
// on a malformed sequence (bad lead or trail byte, truncated, overlong, surrogate, above U+10FFFF) returns -1
// and leaves i alone.
long DecodeUtf8(std::string_view text, size_t& i);

// Bytes taken by the character at text[i] (i < text.size()); a malformed byte counts as a character of its
// own, so that stepping always moves forward and never splits a well-formed character.
size_t Utf8CharLength(std::string_view text, size_t i);

// Appends code (at most U+10FFFF, no surrogate) in UTF-8.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace rtl
