#pragma once
// Three-dimensional frames: rings of one-pixel lines, light on the top and left, dark on the bottom and
// right, as the original draws the bevels of panels, bevels, status panels and scroll bars.

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/graphics/color.h"
#include "vcl/graphics/geometry.h"

namespace vcl {

class TCanvas;

// How a bevel cuts into its control.
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
const std::vector<std::string>& BevelCutNames();

// Draws `width` rings inside rect, the outermost first: topColor on the top and left edges, bottomColor on
// the bottom and right edges (which also take the top-right and bottom-left corner pixels). rect becomes
// what is left inside the rings.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// A bevel of `width` rings: raised is light over dark, lowered dark over light, space a band of `fill`
// (the control's colour); none draws nothing and leaves rect as it is.
void DrawBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width, TColor fill);

}  // namespace vcl
