/*
 * Shortens a caption by measuring ever longer starts of it, each with the ellipsis and an optional
 * bracketed ending attached, until one is too wide. FitRowCaption decides whether the ending is
 * kept, and CutHead does the cutting.
 */
#include "host/row_caption_fit.h"

#include <string_view>

#include "rtl/utf8.h"
#include "vcl/graphics/canvas.h"

namespace host {

namespace {

constexpr std::string_view kEllipsis = "…";
constexpr std::string_view kOpenQualifier = "（";
constexpr std::string_view kCloseQualifier = "）";

// The longest whole-character start of head whose text with the ellipsis and tail fits.
std::string CutHead(const vcl::TCanvas& canvas, std::string_view head, std::string_view tail, int width) {
  // The fallback when not even one character fits; it is not measured here, so it may be wider
  // than width.
  std::string best = std::string(kEllipsis) + std::string(tail);
  for (size_t end = 0; end < head.size();) {
    end += rtl::Utf8CharLength(head, end);
    std::string candidate = std::string(head.substr(0, end)) + std::string(kEllipsis) + std::string(tail);
    if (canvas.TextWidth(candidate) > width) break;
    best = std::move(candidate);
  }
  return best;
}

}  // namespace

std::string FitRowCaption(const vcl::TCanvas& canvas, const std::string& caption, int width) {
  if (canvas.TextWidth(caption) <= width) return caption;
  const std::string_view text = caption;
  // The last bracket counts: "甲（乙）（丙）" keeps only "（丙）" whole. A caption that is nothing but a
  // bracket has no head to cut and takes the plain cut below.
  const size_t open = text.rfind(kOpenQualifier);
  if (open != std::string_view::npos && open > 0 && text.ends_with(kCloseQualifier)) {
    const std::string_view qualifier = text.substr(open);
    if (canvas.TextWidth(std::string(kEllipsis) + std::string(qualifier)) <= width)
      return CutHead(canvas, text.substr(0, open), qualifier, width);
  }
  return CutHead(canvas, text, {}, width);
}

}  // namespace host
