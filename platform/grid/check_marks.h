#pragma once
// The plain check box and radio button pictures drawn when no glyph list is given: a box (circle) with a
// grey frame on white, a black tick (dot) when checked.

#include "vcl/canvas.h"

namespace grid {

constexpr int kMarkSize = 13;
constexpr vcl::TColor kMarkFrameColor = vcl::clGray;
constexpr vcl::TColor kMarkColor = vcl::clBlack;

// Draws in the kMarkSize square with its top-left at (x, y).
void DrawCheckBoxMark(vcl::TCanvas& canvas, int x, int y, bool checked);
void DrawRadioMark(vcl::TCanvas& canvas, int x, int y, bool checked);

}  // namespace grid
