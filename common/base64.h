#pragma once
// Base64 of byte strings with the standard alphabet of RFC 4648 and "=" padding, without line breaks.

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

std::string Base64EncodeStr(std::string_view bytes);
// The length of the Base64 text of count bytes.
constexpr size_t Base64EncodedSize(size_t count) { return (count + 2) / 3 * 4; }
// Writes the Base64 text of bytes at out (Base64EncodedSize(bytes.size()) characters) and returns the
// end, so that a large text can be built in place, piece by piece (whole 3-byte groups but the last).
char* Base64EncodeTo(std::string_view bytes, char* out);

// The bytes of a Base64 text. A text whose length is 0 or not a multiple of 4, or that holds a character
// outside the alphabet (padding other than one or two final "="), gives "".
std::string Base64DecodeStr(std::string_view text);
// The same, decoded over the text itself (the bytes are shorter than their text): no second buffer for
// a reply of megabytes.
void Base64DecodeInPlace(std::string& text);

}  // namespace common
