#pragma once
// The one-pixel bevel of raised and pressed buttons.

#include "vcl/graphics/geometry.h"

namespace vcl {

class TCanvas;

// Along the inside of rect: light top and left and dark bottom and right when raised, the other way
// round when sunken.
void PaintButtonBevel(TCanvas& canvas, const TRect& rect, bool sunken);

}  // namespace vcl
