/*
 * Finds the link word under the mouse by measuring the text again and working out where centring
 * puts it, so font, words and separator must be those used for drawing.
 */
#include "ostrane/core/association_link_hit.h"

#include <algorithm>

#include "vcl/graphics/text_layout.h"

namespace ostrane {

namespace {

constexpr int kBandMargin = 5;

}  // namespace

std::string JoinLinkWords(const std::vector<std::string>& words, const std::string& separator) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : separator) + word;
  return text;
}

std::string CentredLinkAt(const vcl::TFont& font, const vcl::TRect& cell, const std::vector<std::string>& words, int x,
                          int y, const std::string& separator) {
  const vcl::TSize whole = vcl::MeasureText(font, JoinLinkWords(words, separator));
  // Example: cell top 0, height 30, text height 16 gives 7 - 5 = 2, and the band covers y from 2
  // to 27.
  const int top = cell.Top + (cell.Height() - whole.cy) / 2 - kBandMargin;
  if (y < top || y >= top + whole.cy + 2 * kBandMargin) return "";
  const int gap = vcl::MeasureText(font, separator).cx;
  // Text wider than the cell starts at its left edge.
  int left = cell.Left + std::max(0, (cell.Width() - whole.cx) / 2);
  for (const std::string& word : words) {
    const int right = left + vcl::MeasureText(font, word).cx;
    if (x >= left && x < right) return word;
    left = right + gap;
  }
  return "";
}

}  // namespace ostrane
