#pragma once
// Test helper: whether two pictures are the same, pixel for pixel, as drawn by our own code.

#include "vcl/graphics/surface.h"

namespace vcl::testing {

inline bool SamePixels(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Argb(x, y) != b.Argb(x, y)) return false;
    }
  }
  return true;
}

}  // namespace vcl::testing
