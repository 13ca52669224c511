#pragma once
// Looking for text or lines in a rendered picture: anti-aliasing softens the edges of glyphs, so a colour is
// found when some pixel of the rectangle lies within a few steps of it on every channel.

#include <cstdlib>

#include "vcl/graphics/color.h"
#include "vcl/graphics/geometry.h"
#include "vcl/graphics/surface.h"

namespace controls {

inline bool HasInk(const vcl::Surface& surface, const vcl::TRect& rect, vcl::TColor color, int tolerance = 16) {
  vcl::TColor rgb = vcl::ColorToRGB(color);
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    for (int x = rect.Left; x < rect.Right; ++x) {
      vcl::TColor p = surface.Pixel(x, y);
      if (std::abs(vcl::GetRValue(p) - vcl::GetRValue(rgb)) <= tolerance &&
          std::abs(vcl::GetGValue(p) - vcl::GetGValue(rgb)) <= tolerance &&
          std::abs(vcl::GetBValue(p) - vcl::GetBValue(rgb)) <= tolerance) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace controls
