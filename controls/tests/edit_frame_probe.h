#pragma once
// Reading back the rounded frame painted around an edit: its colour in the rows just above the edit's
// middle, told apart as the focus blue or the light grey.

#include "vcl/controls/control.h"
#include "vcl/graphics/color.h"
#include "vcl/graphics/surface.h"

namespace controls::testing {

// The pixel least like white in the five rows above the edit, at its middle; white when none is painted.
inline vcl::TColor EditFrameAbove(const vcl::Surface& picture, const vcl::TControl& edit) {
  const int x = edit.Left() + edit.Width() / 2;
  vcl::TColor strongest = vcl::clWhite;
  int strongestDepth = 0;
  for (int y = edit.Top() - 5; y < edit.Top(); ++y) {
    const vcl::TColor color = picture.Pixel(x, y);
    const int depth = 3 * 255 - static_cast<int>((color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF));
    if (depth > strongestDepth) {
      strongest = color;
      strongestDepth = depth;
    }
  }
  return strongest;
}

// The blue (16024898) has far more blue than red; the light grey (15262947) nearly as much of each.
inline bool IsFocusBlue(vcl::TColor color) {
  return static_cast<int>((color >> 16) & 0xFF) - static_cast<int>(color & 0xFF) > 60;
}

inline bool IsFrameGrey(vcl::TColor color) {
  return color != vcl::clWhite && static_cast<int>((color >> 16) & 0xFF) - static_cast<int>(color & 0xFF) < 20;
}

}  // namespace controls::testing
