#pragma once
// Rounded rectangles of the views' header panels, anti-aliased with 1-pixel pens.

#include "vcl/graphics/color.h"
#include "vcl/graphics/geometry.h"

namespace vcl {
class SmoothPainter;
class TCanvas;
}

namespace velquor {

// Four straight edges between the corners and four quarter arcs of cornerWidth x cornerHeight.
void DrawRoundRectOutline(vcl::SmoothPainter& painter, vcl::TColor color, const vcl::TRect& rect, int cornerWidth,
                          int cornerHeight);
// The same shape filled, then outlined with a pen of penWidth.
void FillRoundRect(vcl::SmoothPainter& painter, vcl::TColor color, const vcl::TRect& rect, int cornerWidth,
                   int cornerHeight, double penWidth);

// A rounded frame margin pixels around a control (a memo drawn without a border of its own), on the canvas
// of the panel that holds it; nothing without a canvas.
void OutlineAround(vcl::TCanvas* canvas, const vcl::TRect& control, int margin, vcl::TColor color, int corner);

}  // namespace velquor
