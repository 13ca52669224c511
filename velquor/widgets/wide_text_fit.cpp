/*
 * Measures, shortens and draws text on a canvas. Cutting works on UTF-16, so that halving cannot
 * split a character's UTF-8 bytes, and the result goes back to UTF-8.
 */
#include "velquor/widgets/wide_text_fit.h"

#include "rtl/encoding.h"
#include "vcl/graphics/canvas.h"

namespace velquor {

namespace {
constexpr char kEllipsis[] = "...";

bool IsLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The first half of the text, not splitting a surrogate pair.
size_t HalfLength(const std::u16string& text) {
  size_t half = text.size() / 2;
  // A cut after a lead surrogate moves one unit on, keeping the pair in the first half.
  if (half > 0 && IsLeadSurrogate(text[half - 1])) ++half;
  return half;
}

std::u16string FitPrefix(vcl::TCanvas& canvas, const std::u16string& text, int width) {
  if (text.size() <= 1) return {};
  const size_t halfLength = HalfLength(text);
  const std::u16string half = text.substr(0, halfLength);
  const int halfWidth = canvas.TextWidth(rtl::Utf16ToUtf8(half));
  if (halfWidth == width) return half;
  // A lone surrogate pair has itself as its half, so recursing on it would never end; it is
  // dropped instead.
  if (halfWidth > width) return halfLength < text.size() ? FitPrefix(canvas, half, width) : std::u16string();
  // The half fits, so the rest gets the width left over. At 10 per letter, "abcdefgh" in 50 keeps
  // "abcd", then "efgh" in 10 narrows to "ef" and yields "e": "abcde".
  return half + FitPrefix(canvas, text.substr(halfLength), width - halfWidth);
}
}  // namespace

vcl::TSize WideTextExtent(vcl::TCanvas& canvas, const std::string& text) { return canvas.TextExtent(text); }

std::string FitWideText(vcl::TCanvas& canvas, const std::string& text, int width, bool force) {
  if (!force && canvas.TextWidth(text) <= width) return text;
  // The dots' width is taken off first; a room of exactly 0 still gives "...".
  const int room = width - canvas.TextWidth(kEllipsis);
  if (room < 0) return {};
  return rtl::Utf16ToUtf8(FitPrefix(canvas, rtl::Utf8ToUtf16(text), room)) + kEllipsis;
}

void WideTextOut(vcl::TCanvas& canvas, int x, int y, const std::string& text) {
  canvas.TextOut(x, y, text);
  canvas.MoveTo(x + canvas.TextWidth(text), y);
}

}  // namespace velquor
