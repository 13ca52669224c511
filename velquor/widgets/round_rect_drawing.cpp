/*
 * Builds a rounded rectangle as one closed path and strokes or fills it with a smooth painter.
 * Outline gives the shape to both drawing functions, and OutlineAround widens a control's
 * rectangle before stroking it.
 */
#include "velquor/widgets/round_rect_drawing.h"

#include "vcl/graphics/smooth_painter.h"
#include "velquor/core/view_layout.h"

namespace velquor {

namespace {

// The outline as one closed figure: edge, arc, edge, arc ... clockwise from the top left.
vcl::SmoothPath Outline(const vcl::TRect& r, double cw, double ch) {
  const double left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
  vcl::SmoothPath path;
  // cw and ch are the full size of a corner's ellipse, not its radius, so an edge stops half of it
  // short: from 0 to 100 with cw 10, the top edge runs from 5 to 95 and the right arc's box from
  // 90 to 100.
  path.AddLine({left + cw / 2, top}, {right - cw / 2, top});
  path.AddArc({right - cw, top, cw, ch}, 270, 90);
  path.AddLine({right, top + ch / 2}, {right, bottom - ch / 2});
  path.AddArc({right - cw, bottom - ch, cw, ch}, 0, 90);
  path.AddLine({right - cw / 2, bottom}, {left + cw / 2, bottom});
  path.AddArc({left, bottom - ch, cw, ch}, 90, 90);
  path.AddLine({left, bottom - ch / 2}, {left, top + ch / 2});
  path.AddArc({left, top, cw, ch}, 180, 90);
  path.CloseFigure();
  return path;
}

}  // namespace

void DrawRoundRectOutline(vcl::SmoothPainter& painter, vcl::TColor color, const vcl::TRect& rect, int cornerWidth,
                          int cornerHeight) {
  painter.Stroke(Outline(rect, cornerWidth, cornerHeight), ColorToARGB(color), 1);
}

void FillRoundRect(vcl::SmoothPainter& painter, vcl::TColor color, const vcl::TRect& rect, int cornerWidth,
                   int cornerHeight, double penWidth) {
  const uint32_t argb = ColorToARGB(color);
  painter.Fill(Outline(rect, cornerWidth, cornerHeight), argb);
  // Stroked in the fill's colour, so the pen makes the shape larger instead of giving it a visible
  // border.
  painter.Stroke(Outline(rect, cornerWidth, cornerHeight), argb, penWidth);
}

void OutlineAround(vcl::TCanvas* canvas, const vcl::TRect& control, int margin, vcl::TColor color, int corner) {
  if (canvas == nullptr) return;
  vcl::SmoothPainter painter(*canvas);
  // Right and Bottom lie one past the last pixel, hence the -1: a control from 10 to 110 with
  // margin 2 is framed from 8 to 111.
  DrawRoundRectOutline(painter, color,
                       {control.Left - margin, control.Top - margin, control.Right + margin - 1, control.Bottom + margin - 1},
                       corner, corner);
}

}  // namespace velquor
