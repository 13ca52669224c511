/*
 * Converts between character positions and byte offsets by stepping through the text one character
 * length at a time, so each call costs time in proportion to the text walked.
 */
#include "vcl/kernel/text_chars.h"

#include <algorithm>

#include "rtl/utf8.h"

namespace vcl {

int CharCount(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += rtl::Utf8CharLength(text, i)) ++count;
  return count;
}

size_t CharOffset(std::string_view text, int index) {
  size_t i = 0;
  for (int n = 0; n < index && i < text.size(); ++n) i += rtl::Utf8CharLength(text, i);
  return i;
}

// The end is measured within the rest, which clamps count to what is left. For "aéb", 1, 1: begin
// is 1, the rest is "éb", its first character takes 2 bytes, and the result is "é".
std::string CharSlice(std::string_view text, int start, int count) {
  size_t begin = CharOffset(text, std::max(0, start));
  std::string_view rest = text.substr(begin);
  return std::string(rest.substr(0, CharOffset(rest, std::max(0, count))));
}

std::string CharPrefix(std::string_view text, int count) { return CharSlice(text, 0, count); }

std::vector<size_t> CharStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); i += rtl::Utf8CharLength(text, i)) starts.push_back(i);
  // The closing entry lets a caller take each character as the span between two neighbours: "aéb"
  // gives 0, 1, 3, 4.
  starts.push_back(text.size());
  return starts;
}

}  // namespace vcl
