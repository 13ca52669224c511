#pragma once
// Where the pieces of a scroll bar lie: an arrow button at each end, the track between them and the
// thumb on the track. The thumb's length shows the page against the whole range; it travels the free
// length of the track as the position goes from 0 to range - page.

#include "vcl/graphics/geometry.h"
#include "vcl/controls/scroll_kind.h"

namespace vcl {

// The thickness of a scroll bar and the side of its arrow buttons, the system's standard metric.
constexpr int kScrollBarSize = 17;
// A thumb is never shorter than this unless the track itself is.
constexpr int kMinThumbLength = 8;

struct TScrollBarParts {
  TRect lowArrow;   // up or left
  TRect highArrow;  // down or right
  TRect track;      // between the arrows
  TRect thumb;      // on the track; empty when there is nothing to scroll
};

// bar: the whole bar; range: the scrolled extent; page: the part shown; position: 0 .. range - page.
// Not proportional: the thumb is kScrollBarSize long (the system's standard thumb) on a track long enough.
TScrollBarParts LayOutScrollBar(const TRect& bar, TScrollBarKind kind, int range, int page, int position,
                                bool proportional = true);

// What a left press at p does: a line on an arrow, a page on the track before or after the thumb; scEndScroll
// (nothing) on the thumb, where there is no thumb, or off the bar.
TScrollCode ScrollCodeAt(const TScrollBarParts& parts, TScrollBarKind kind, TPoint p);

// The position that puts the thumb's leading edge at thumbStart (along the bar), kept within 0 .. range - page:
// where a dragged thumb has scrolled to.
int PositionAtThumb(const TScrollBarParts& parts, TScrollBarKind kind, int range, int page, int thumbStart);

}  // namespace vcl
