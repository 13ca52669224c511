#pragma once
// Base64 of byte strings (RFC 4648 section 4: the standard alphabet, "=" padding). The URL-safe "-" and
// "_" are not in the alphabet. Texts are written on one line unless cut into lines on purpose.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// The length of the Base64 text of count bytes.
constexpr size_t Base64EncodedSize(size_t count) { return (count + 2) / 3 * 4; }
// Writes the Base64 text of bytes at out (Base64EncodedSize(bytes.size()) characters) and returns the
// end, so that a large text can be built in place, piece by piece (whole 3-byte groups but the last).
char* Base64EncodeTo(std::string_view bytes, char* out);
std::string Base64Encode(std::string_view bytes);
// The text cut into lines of lineLength characters, each one ending with "\n" (the last one too).
std::string Base64EncodeLines(std::string_view bytes, size_t lineLength);

// Why decoding stopped.
enum class Base64Fault : uint8_t {
  kNone,
  kBadCharacter,   // not in the alphabet, or "=" where a data character must stand
  kBadLength,      // the length is not a multiple of 4
  kEarlyPadding,   // padding in a group that is not the last
  kBadPadding,     // the last group's third character is "=" but its fourth is not
};

struct Base64Decoded {
  Base64Fault fault;
  size_t size;  // the bytes written, also those before a fault
};

// Decodes text to out, which has room for text.size() / 4 * 3 bytes and may be text's own first byte
// (no byte is written before the characters it comes from are read). Stops at the first fault and keeps
// the bytes decoded until then. The left-over bits of a padded group are ignored.
Base64Decoded Base64DecodeTo(std::string_view text, char* out);

// What a decoder drops from its text before decoding.
enum class Base64Skip : uint8_t {
  kNothing,
  kBlanks,   // blanks, tabs and line breaks
  kForeign,  // every character that is neither in the alphabet nor "="
};

std::string Base64Skipped(std::string_view text, Base64Skip skip);

// The bytes of a text, or nullopt at any fault. A character outside the alphabet is a fault rather than
// bits of no defined value: the texts come from outside, and no caller has a use for such bits.
std::optional<std::string> Base64Decode(std::string_view text, Base64Skip skip = Base64Skip::kNothing);
// The same, decoded over the text itself (the bytes are shorter than their text): no second buffer for a
// reply of megabytes. A text that is not Base64 becomes "".
void Base64DecodeInPlace(std::string& text);

}  // namespace rtl
