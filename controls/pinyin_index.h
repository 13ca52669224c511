#pragma once
// The pinyin initials under which a user may type a GBK text: every Chinese character becomes the first
// letter of its reading (each possible one for a character of several readings), every other byte stays,
// and all combinations are listed, at most 257 (once more than 256 exist no further one is added).

#include <string>
#include <string_view>

namespace controls {

// The initials of the double-byte GBK character lead, trail: its first letter, and unless firstOnly its
// further ones. "?" for a character outside the five tables (symbols, punctuation, user-defined areas,
// trail byte 7F or FF).
std::string GetPinyinInitials(unsigned char lead, unsigned char trail, bool firstOnly);

// All initial combinations of the GBK text, as comma-separated text (items with blanks, commas or quotes
// quoted). A lead byte at the text's end gives "?".
std::string GetPinyinIndex(std::string_view gbkText);

}  // namespace controls
