/*
 * Masks by splitting the text into UTF-8 characters, replacing a run of them with "*" and joining
 * them again; the named masks only choose start and count for MaskRange.
 */
#include "ostrane/core/mask_text.h"

#include <algorithm>
#include <vector>

#include "rtl/utf8.h"

namespace ostrane {

namespace {

std::vector<std::string> SplitCharacters(const std::string& text) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    size_t length = rtl::Utf8CharLength(text, i);
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

int CharacterCount(const std::string& text) { return static_cast<int>(SplitCharacters(text).size()); }

}  // namespace

std::string TCommonUtils::MaskRange(const std::string& text, int start, int count) {
  std::vector<std::string> characters = SplitCharacters(text);
  const int length = static_cast<int>(characters.size());
  start = std::max(start, 1);
  if (length < start) return text;
  // Start 4 with count 4 ends at 7 in a text of 11 characters, but at 5 in one of 5.
  const int last = std::min(length, start + std::max(count, 1) - 1);
  for (int position = start; position <= last; ++position) characters[position - 1] = "*";
  std::string masked;
  for (const std::string& character : characters) masked += character;
  return masked;
}

// Eight characters give start 4, masking 4 to 8; three give -1, which MaskRange raises to 1, so
// all three are masked.
std::string TCommonUtils::MaskTail(const std::string& text) { return MaskRange(text, CharacterCount(text) - 4, 5); }

std::string TCommonUtils::MaskMiddle(const std::string& text) { return MaskRange(text, 4, 4); }

std::string TCommonUtils::MaskSecondChar(const std::string& text) { return MaskRange(text, 2, 1); }

}  // namespace ostrane
