/*
 * Paints a one pixel rounded outline around an edit, on the canvas of whatever surface the edit
 * lies on.
 */
#include "controls/edit_frame.h"

#include "vcl/graphics/color.h"
#include "vcl/controls/control.h"
#include "vcl/graphics/smooth_painter.h"

namespace controls {

namespace {

constexpr vcl::TColor kFocusedFrame = 16024898;
constexpr vcl::TColor kFrame = 15262947;

}  // namespace

void PaintEditFrame(vcl::TCanvas& canvas, const vcl::TControl& edit, bool focused, int radius) {
  vcl::SmoothPainter painter(canvas);
  // The rectangle is given as left, top, width and height, 3 pixels larger on each side: an edit
  // at 10 that is 100 wide gets a frame from 7 with width 106. Its position must therefore be in
  // the canvas's coordinates.
  const vcl::TRectF frame{static_cast<double>(edit.Left() - 3), static_cast<double>(edit.Top() - 3),
                          static_cast<double>(edit.Width() + 6), static_cast<double>(edit.Height() + 6)};
  painter.DrawRoundRect(vcl::ColorToArgb(focused ? kFocusedFrame : kFrame), 1, frame, radius * 2, radius * 2);
}

}  // namespace controls
