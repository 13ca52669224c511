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

// How far two RGB colours lie apart: the sum of their channels' differences.
inline int ColorDistance(vcl::TColor a, vcl::TColor b) {
  return std::abs(vcl::GetRValue(a) - vcl::GetRValue(b)) + std::abs(vcl::GetGValue(a) - vcl::GetGValue(b)) +
         std::abs(vcl::GetBValue(a) - vcl::GetBValue(b));
}

// Whether text in color shows in the rectangle on its background: some pixel lies nearer the colour than
// the background. Anti-aliasing blends a glyph's pixels between the two, and how near the strongest come
// depends on the house font's strokes; any legible text passes half way.
inline bool HasTextInk(const vcl::Surface& surface, const vcl::TRect& rect, vcl::TColor color,
                       vcl::TColor background) {
  const vcl::TColor rgb = vcl::ColorToRGB(color), ground = vcl::ColorToRGB(background);
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    for (int x = rect.Left; x < rect.Right; ++x) {
      if (ColorDistance(surface.Pixel(x, y), rgb) < ColorDistance(surface.Pixel(x, y), ground)) return true;
    }
  }
  return false;
}

}  // namespace controls
