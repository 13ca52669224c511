#pragma once
// The focus mark of the system: a dotted frame whose dots invert what lies under them, so that it shows
// on any background and a second drawing takes it away.

#include "vcl/graphics/canvas.h"

namespace vcl {

// The pixels of rect's edge of one parity of x + y inverted (the checkered focus pattern).
void DrawFocusRect(TCanvas& canvas, const TRect& rect);

}  // namespace vcl
