/*
 * Shortens a text to a pixel width by splitting it into UTF-8 characters, halving that list
 * recursively and measuring the pieces on the canvas, so a cut never falls inside a multi-byte
 * character.
 */
#include "ostrane/core/fit_text.h"

#include <vector>

#include "rtl/utf8.h"
#include "vcl/graphics/canvas.h"

namespace ostrane {

namespace {

constexpr char kEllipsis[] = "...";

using CharacterList = std::vector<std::string>;

CharacterList Split(const std::string& text) {
  CharacterList characters;
  for (size_t i = 0; i < text.size();) {
    const size_t length = rtl::Utf8CharLength(text, i);
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

std::string Join(CharacterList::const_iterator first, CharacterList::const_iterator last) {
  std::string text;
  for (; first != last; ++first) text += *first;
  return text;
}

// Halves the text until its pieces fill the room; a single character is never taken.
std::string FittedPrefix(const vcl::TCanvas& canvas, const CharacterList& text, int room) {
  if (text.size() <= 1) return "";
  const auto middle = text.begin() + static_cast<std::ptrdiff_t>(text.size() / 2);
  const std::string head = Join(text.begin(), middle);
  const int headWidth = canvas.TextWidth(head);
  if (headWidth == room) return head;
  // Five characters of 10 pixels in a room of 45: 2 are kept (25 left), then 1 of the remaining 3
  // (15 left), then 1 of the last 2 (5 left), and the final one is dropped.
  if (headWidth < room) return head + FittedPrefix(canvas, CharacterList(middle, text.end()), room - headWidth);
  return FittedPrefix(canvas, CharacterList(text.begin(), middle), room);
}

}  // namespace

std::string FitTextWithEllipsis(const vcl::TCanvas& canvas, const std::string& text, int width, bool force) {
  if (canvas.TextWidth(text) <= width && !force) return text;
  const int room = width - canvas.TextWidth(kEllipsis);
  if (room <= 0) return "";
  // A single character that is too wide, or forced, comes back as "..." alone.
  return FittedPrefix(canvas, Split(text), room) + kEllipsis;
}

}  // namespace ostrane
