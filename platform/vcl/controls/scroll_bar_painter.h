#pragma once
// Paints a scroll bar plainly in the system colours: the track, raised arrow buttons with a chevron
// pointing outwards, and a raised thumb.

#include "vcl/controls/scroll_bar_parts.h"

namespace vcl {

class TCanvas;

// enabled: whether the bar can scroll; a bar that cannot greys its chevrons.
void PaintScrollBar(TCanvas& canvas, const TScrollBarParts& parts, TScrollBarKind kind, bool enabled);

// The square where a horizontal and a vertical bar meet.
void PaintScrollBarCorner(TCanvas& canvas, const TRect& corner);

}  // namespace vcl
