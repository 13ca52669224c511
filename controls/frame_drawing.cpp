/*
 * Paints frames as one-pixel rings and returns the rectangle left inside, so each routine can
 * continue from the result of the one before. DrawFrameSides is the basis of the repeated, 3-D,
 * button and etched frames, while the rounded frame draws its own shortened lines. DrawStyledFrame
 * picks system colours by style; DrawPanelFrames works inwards from outer frame through border
 * band to inner frame, using the colours in PanelFrames and falling back on DrawStyledFrame for
 * the other styles. The canvas pen is not restored afterwards.
 */
#include "controls/frame_drawing.h"

namespace controls {

using vcl::TCanvas;
using vcl::TColor;
using vcl::TRect;

// The names stand in the order of TFrameStyleEx, so a style's value is its index; a new style
// needs the same place in both.
const std::vector<std::string>& FrameStyleNames() {
  static const std::vector<std::string> names{"fsNone",   "fsFlat",       "fsGroove", "fsBump",
                                              "fsLowered", "fsButtonDown", "fsRaised", "fsButtonUp",
                                              "fsStatus", "fsPopup",      "fsFlatBold", "fsFlatRounded"};
  return names;
}

// Index n names the side with bit 1 << n: sdRight is 4 and stands at index 2.
const std::vector<std::string>& SideNames() {
  static const std::vector<std::string> names{"sdLeft", "sdTop", "sdRight", "sdBottom"};
  return names;
}

namespace {

void SolidLine(TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2) {
  // clNone paints nothing, but the callers still shrink their rectangle, so the frame keeps its
  // space.
  if (color == vcl::clNone) return;
  canvas.Pen().SetColor(color);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(vcl::TPenStyle::psSolid);
  canvas.MoveTo(x1, y1);
  // LineTo leaves out the end point, so callers pass an end one past the last pixel wanted.
  canvas.LineTo(x2, y2);
}

// Two rings where the lower one is offset by a pixel down-right (groove and bump).
TRect DrawEtchedFrame(TCanvas& canvas, TRect rect, TColor under, TColor over, TSides sides) {
  // For 0,0,10,10 with all sides, the under ring spans pixels 1 to 9 and the over ring 0 to 8. The
  // over ring comes second and so wins where they cross, at (8,1) and (1,8); neither reaches (9,0)
  // or (0,9), which are set singly below.
  TRect shifted{rect.Left + 1, rect.Top + 1, rect.Right, rect.Bottom};
  DrawFrameSides(canvas, shifted, under, sides, under);
  TRect top{rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1};
  DrawFrameSides(canvas, top, over, sides, over);
  // Corner pixels where the two rings meet.
  if ((sides & sdRight) && (sides & sdTop)) canvas.SetPixel(rect.Right - 1, rect.Top, over);
  if ((sides & sdLeft) && (sides & sdBottom)) canvas.SetPixel(rect.Left, rect.Bottom - 1, over);
  TRect inner = rect;
  if (sides & sdLeft) inner.Left += 2;
  if (sides & sdTop) inner.Top += 2;
  if (sides & sdRight) inner.Right -= 2;
  if (sides & sdBottom) inner.Bottom -= 2;
  return inner;
}

TRect TwoRings(TCanvas& canvas, TRect rect, TSides sides, TColor ul1, TColor lr1, TColor ul2, TColor lr2) {
  rect = DrawFrameSides(canvas, rect, ul1, sides, lr1);
  return DrawFrameSides(canvas, rect, ul2, sides, lr2);
}

}  // namespace

TRect DrawFrameSides(TCanvas& canvas, TRect rect, TColor ulColor, TSides sides, TColor lrColor) {
  if (sides & sdLeft) SolidLine(canvas, ulColor, rect.Left, rect.Top, rect.Left, rect.Bottom);
  if (sides & sdTop) SolidLine(canvas, ulColor, rect.Left, rect.Top, rect.Right, rect.Top);
  // The right and bottom lines come last, so lrColor takes the top-right and bottom-left corner
  // pixels.
  if (sides & sdRight) SolidLine(canvas, lrColor, rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom);
  if (sides & sdBottom) SolidLine(canvas, lrColor, rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom - 1);
  // The edges move only after all the lines are drawn, since each line is placed from the original
  // rectangle. An unlisted side keeps its edge.
  if (sides & sdLeft) ++rect.Left;
  if (sides & sdTop) ++rect.Top;
  if (sides & sdRight) --rect.Right;
  if (sides & sdBottom) --rect.Bottom;
  return rect;
}

TRect DrawFrameLines(TCanvas& canvas, TRect rect, TColor ulColor, TSides sides, int count, TColor lrColor) {
  for (int i = 0; i < count; ++i) rect = DrawFrameSides(canvas, rect, ulColor, sides, lrColor);
  return rect;
}

TRect Draw3DEdge(TCanvas& canvas, TRect rect, bool lowered, TSides sides) {
  if (lowered) return TwoRings(canvas, rect, sides, vcl::clBtnShadow, vcl::clBtnHighlight, vcl::cl3DDkShadow,
                               vcl::cl3DLight);
  return TwoRings(canvas, rect, sides, vcl::cl3DLight, vcl::cl3DDkShadow, vcl::clBtnHighlight, vcl::clBtnShadow);
}

// Pressed, each ring has one colour all round. Released, it differs from a raised Draw3DEdge only
// in the left and top lines, where highlight lies outside and 3DLight inside.
TRect DrawButtonEdge(TCanvas& canvas, TRect rect, bool down, TSides sides) {
  if (down) return TwoRings(canvas, rect, sides, vcl::clBtnText, vcl::clBtnText, vcl::clBtnShadow, vcl::clBtnShadow);
  return TwoRings(canvas, rect, sides, vcl::clBtnHighlight, vcl::cl3DDkShadow, vcl::cl3DLight, vcl::clBtnShadow);
}

// Groove and bump are one drawing with the colours exchanged. fsStatus and fsPopup are a single
// ring here, whereas DrawPanelFrame repeats them bevelWidth times.
TRect DrawStyledFrame(TCanvas& canvas, TRect rect, TFrameStyleEx style, TSides sides) {
  switch (style) {
    case fsFlat: return DrawFrameSides(canvas, rect, vcl::cl3DDkShadow, sides, vcl::cl3DDkShadow);
    case fsGroove: return DrawEtchedFrame(canvas, rect, vcl::clBtnHighlight, vcl::clBtnShadow, sides);
    case fsBump: return DrawEtchedFrame(canvas, rect, vcl::clBtnShadow, vcl::clBtnHighlight, sides);
    case fsLowered: return Draw3DEdge(canvas, rect, true, sides);
    case fsRaised: return Draw3DEdge(canvas, rect, false, sides);
    case fsButtonDown: return DrawButtonEdge(canvas, rect, true, sides);
    case fsButtonUp: return DrawButtonEdge(canvas, rect, false, sides);
    case fsStatus: return DrawFrameSides(canvas, rect, vcl::clBtnShadow, sides, vcl::clBtnHighlight);
    case fsPopup: return DrawFrameSides(canvas, rect, vcl::clBtnHighlight, sides, vcl::clBtnShadow);
    case fsFlatBold: return DrawFrameLines(canvas, rect, vcl::clBtnShadow, sides, 2, vcl::clBtnShadow);
    case fsFlatRounded: return DrawRoundedFrame(canvas, rect, vcl::clBtnShadow, sides);
    case fsNone: break;
  }
  return rect;
}

TRect DrawRoundedFrame(TCanvas& canvas, TRect rect, TColor color, TSides sides) {
  bool left = sides & sdLeft, top = sides & sdTop, right = sides & sdRight, bottom = sides & sdBottom;
  // r and b are the last pixels inside, hence the + 1 in the line ends. For 0,0,10,10 with all
  // sides, the left line covers y 2 to 7, the diagonal pixels are (1,1), (8,1), (1,8) and (8,8),
  // and 2,2,8,8 is returned.
  int l = rect.Left, t = rect.Top, r = rect.Right - 1, b = rect.Bottom - 1;
  // Sides stop two pixels short of a corner that another listed side shares.
  if (left) SolidLine(canvas, color, l, t + (top ? 2 : 0), l, b + 1 - (bottom ? 2 : 0));
  if (top) SolidLine(canvas, color, l + (left ? 2 : 0), t, r + 1 - (right ? 2 : 0), t);
  if (right) SolidLine(canvas, color, r, t + (top ? 2 : 0), r, b + 1 - (bottom ? 2 : 0));
  if (bottom) SolidLine(canvas, color, l + (left ? 2 : 0), b, r + 1 - (right ? 2 : 0), b);
  // SetPixel bypasses the clNone check in SolidLine, so the colour is tested here.
  if (color != vcl::clNone) {
    if (left && top) canvas.SetPixel(l + 1, t + 1, color);
    if (right && top) canvas.SetPixel(r - 1, t + 1, color);
    if (left && bottom) canvas.SetPixel(l + 1, b - 1, color);
    if (right && bottom) canvas.SetPixel(r - 1, b - 1, color);
  }
  if (left) rect.Left += 2;
  if (top) rect.Top += 2;
  if (right) rect.Right -= 2;
  if (bottom) rect.Bottom -= 2;
  return rect;
}

// These widths mirror the insets of DrawPanelFrame and the rounded frames; change them together.
int FrameStyleWidth(TFrameStyleEx style, int bevelWidth) {
  switch (style) {
    case fsNone: return 0;
    case fsFlat: return 1;
    case fsStatus:
    case fsPopup: return bevelWidth;
    default: return 2;
  }
}

namespace {

// fsFlat, fsFlatBold, fsStatus, fsPopup drawn with the panel's own colours; the rest by the style table.
TRect DrawPanelFrame(TCanvas& canvas, TRect rect, TFrameStyleEx style, const PanelFrames& f) {
  switch (style) {
    case fsFlat: return DrawFrameSides(canvas, rect, f.flatColor, f.sides, f.flatColor);
    case fsFlatBold: return DrawFrameLines(canvas, rect, f.flatColor, f.sides, 2, f.flatColor);
    case fsStatus: return DrawFrameLines(canvas, rect, f.borderShadow, f.sides, f.bevelWidth, f.borderHighlight);
    case fsPopup: return DrawFrameLines(canvas, rect, f.borderHighlight, f.sides, f.bevelWidth, f.borderShadow);
    default: return DrawStyledFrame(canvas, rect, style, f.sides);
  }
}

TRect DrawOuterRounded(TCanvas& canvas, TRect rect, const PanelFrames& f) {
  // The second ring belongs to the border band if there is a band or an inner frame, otherwise to
  // the panel's own surface.
  bool banded = f.borderWidth > 0 || f.inner != fsNone;
  if (!f.seeThrough) {
    // The parent's colour fills the outermost ring first, so the corner pixels that the rounded
    // frame leaves out look like the parent. The rounded frame must therefore be drawn last.
    TRect inside = DrawFrameSides(canvas, rect, f.parentColor, f.sides, f.parentColor);
    TColor ring = banded ? f.borderColor : f.color;
    DrawFrameSides(canvas, inside, ring, f.sides, ring);
  } else if (banded) {
    TRect inside{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    DrawFrameSides(canvas, inside, f.borderColor, f.sides, f.borderColor);
  }
  return DrawRoundedFrame(canvas, rect, f.flatColor, f.sides);
}

TRect DrawInnerRounded(TCanvas& canvas, TRect rect, const PanelFrames& f) {
  // Here the corners left out belong to the surrounding band, so the outer ring takes borderColor.
  TRect inside = DrawFrameSides(canvas, rect, f.borderColor, f.sides, f.borderColor);
  if (!f.seeThrough) DrawFrameSides(canvas, inside, f.color, f.sides, f.color);
  return DrawRoundedFrame(canvas, rect, f.flatColor, f.sides);
}

}  // namespace

TRect DrawPanelFrames(TCanvas& canvas, TRect rect, const PanelFrames& f) {
  // Each step draws in what the last one left. With fsFlat outside, borderWidth 3, an inner
  // fsPopup, bevelWidth 1 and all sides, the inset is 1 + 3 + 1 = 5 pixels a side.
  rect = f.outer == fsFlatRounded ? DrawOuterRounded(canvas, rect, f) : DrawPanelFrame(canvas, rect, f.outer, f);
  rect = DrawFrameLines(canvas, rect, f.borderColor, f.sides, f.borderWidth, f.borderColor);
  return f.inner == fsFlatRounded ? DrawInnerRounded(canvas, rect, f) : DrawPanelFrame(canvas, rect, f.inner, f);
}

}  // namespace controls
