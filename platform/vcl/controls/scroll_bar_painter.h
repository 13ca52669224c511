#pragma once
// Paints a scroll bar flat, as the system's themed bars look: a light track and arrow buttons with a
// chevron pointing outwards, and a darker grey thumb.

#include "vcl/controls/scroll_bar_parts.h"

namespace vcl {

class TCanvas;

// enabled: whether the bar can scroll; a bar that cannot greys its chevrons.
void PaintScrollBar(TCanvas& canvas, const TScrollBarParts& parts, TScrollBarKind kind, bool enabled);

// The square where a horizontal and a vertical bar meet.
void PaintScrollBarCorner(TCanvas& canvas, const TRect& corner);

}  // namespace vcl
