/*
 * Inverts every second pixel along a rectangle's edge, reading each one back from the canvas
 * first.
 */
#include "vcl/graphics/focus_rect.h"

namespace vcl {

void DrawFocusRect(TCanvas& canvas, const TRect& rect) {
  auto dot = [&canvas](int x, int y) {
    if ((x + y) % 2 == 0) canvas.SetPixel(x, y, canvas.Pixel(x, y) ^ 0xFFFFFF);
  };
  for (int x = rect.Left; x < rect.Right; ++x) {
    dot(x, rect.Top);
    if (rect.Bottom - 1 > rect.Top) dot(x, rect.Bottom - 1);
  }
  // The corners belong to the horizontal edges; inverting them again here would undo them.
  for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
    dot(rect.Left, y);
    if (rect.Right - 1 > rect.Left) dot(rect.Right - 1, y);
  }
}

}  // namespace vcl
