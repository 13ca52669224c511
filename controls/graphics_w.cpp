/*
 * Width and height are fields of the one extent, so the null check sits in a single place and
 * asking for both measures twice.
 */
#include "controls/graphics_w.h"

#include "vcl/graphics/canvas.h"

namespace controls {

vcl::TSize WideTextExtent(const vcl::TCanvas* canvas, const std::string& text) {
  return canvas == nullptr ? vcl::TSize{0, 0} : canvas->TextExtent(text);
}

int WideTextWidth(const vcl::TCanvas* canvas, const std::string& text) { return WideTextExtent(canvas, text).cx; }

int WideTextHeight(const vcl::TCanvas* canvas, const std::string& text) { return WideTextExtent(canvas, text).cy; }

}  // namespace controls
