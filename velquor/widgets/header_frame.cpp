/*
 * Works out the rounded frames of a query header from the label's and the panel's rectangles, then
 * outlines them.
 */
#include "velquor/widgets/header_frame.h"

#include <algorithm>

#include "vcl/graphics/smooth_painter.h"
#include "velquor/widgets/round_rect_drawing.h"

namespace velquor {

namespace {

constexpr int kHeaderFrameMargin = 8;
constexpr int kGap = 6;
constexpr int kCorner = 8;
constexpr int kButtonsTop = 10;

}  // namespace

HeaderFrames HeaderFrameRects(bool expanded, const vcl::TRect& expandLabel, const vcl::TRect& panel) {
  HeaderFrames frames;
  // A label from 20 to 36 has its middle at 28, so the button frame runs from 10 to 2 * 28 - 10 =
  // 46.
  const int labelMiddle = (expandLabel.Top + expandLabel.Bottom) / 2;
  // As far below the label's middle as the top lies above it, inside a collapsed panel.
  const int buttonsBottom = std::min(2 * labelMiddle - kButtonsTop, panel.Bottom - 2);
  // The top is a plain offset, not added to panel.Top, so the panel's rectangle must start at 0,
  // as a client rectangle does.
  frames.buttons = {panel.Left + kHeaderFrameMargin, kButtonsTop, panel.Right - kHeaderFrameMargin - 1, buttonsBottom};
  // With the buttons ending at 46 in a panel 158 high, the second frame runs from 52 to 148.
  // Without room for it, hasConditions stays false and conditions is not to be used.
  if (expanded && buttonsBottom + kGap < panel.Bottom - kButtonsTop) {
    frames.hasConditions = true;
    frames.conditions = {panel.Left + kHeaderFrameMargin, buttonsBottom + kGap, panel.Right - kHeaderFrameMargin - 1,
                         panel.Bottom - kButtonsTop};
  }
  return frames;
}

void DrawHeaderFrame(vcl::TCanvas& canvas, bool expanded, const vcl::TRect& expandLabel, const vcl::TRect& panel) {
  const HeaderFrames frames = HeaderFrameRects(expanded, expandLabel, panel);
  vcl::SmoothPainter painter(canvas);
  const int color = expanded ? kHeaderFrameColor : kCollapsedHeaderFrameColor;
  DrawRoundRectOutline(painter, color, frames.buttons, kCorner, kCorner);
  if (frames.hasConditions) DrawRoundRectOutline(painter, kHeaderFrameColor, frames.conditions, kCorner, kCorner);
}

}  // namespace velquor
