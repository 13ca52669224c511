#pragma once
// The rounded frame (pen 13420228, corner 3, no fill) that marks a grid cell the user may edit.

#include "vcl/graphics/geometry.h"

namespace vcl {
class TCanvas;
}

namespace velquor {

inline constexpr int kEditableCellFrameColor = 13420228;

// Draws the frame inset pixels inside the cell.
void DrawEditableCellFrame(vcl::TCanvas& canvas, const vcl::TRect& cell, int inset);

}  // namespace velquor
