#pragma once
// Positions in UTF-8 text counted in characters, as text boxes count them. A malformed byte counts as a
// character of its own, so that no position ever splits a well-formed character.

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

int CharCount(std::string_view text);
// The byte offset of character index (clamped to 0..CharCount).
size_t CharOffset(std::string_view text, int index);
// count characters from character start (both clamped to the text).
std::string CharSlice(std::string_view text, int start, int count);
// The text cut to its first count characters.
std::string CharPrefix(std::string_view text, int count);
// The byte offset of every character, then the text's size: CharCount + 1 entries.
std::vector<size_t> CharStarts(std::string_view text);

}  // namespace vcl
