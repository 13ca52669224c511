/*
 * Turns a bar's rectangle and scroll figures into piece rectangles, and turns points or thumb
 * places back into scroll codes and positions. Axis lets one set of sums serve both orientations.
 * Nothing is stored, so a caller lays the bar out first and passes the resulting parts to the
 * other two functions.
 */
#include "vcl/controls/scroll_bar_parts.h"

#include <algorithm>

namespace vcl {

namespace {

// A bar along either axis; Span turns a stretch along the bar into a rectangle across its thickness.
struct Axis {
  bool horizontal;
  TRect bar;
  int Start() const { return horizontal ? bar.Left : bar.Top; }
  int Length() const { return horizontal ? bar.Width() : bar.Height(); }
  TRect Span(int from, int to) const {
    return horizontal ? Rect(from, bar.Top, to, bar.Bottom) : Rect(bar.Left, from, bar.Right, to);
  }
};

}  // namespace

TScrollBarParts LayOutScrollBar(const TRect& bar, TScrollBarKind kind, int range, int page, int position,
                                bool proportional) {
  Axis axis{kind == sbHorizontal, bar};
  int start = axis.Start(), length = std::max(0, axis.Length());
  // A bar under 34 pixels shares its length between the arrows: 20 pixels give two arrows of 10
  // and no track.
  int arrow = std::min(kScrollBarSize, length / 2);
  TScrollBarParts parts;
  parts.lowArrow = axis.Span(start, start + arrow);
  parts.highArrow = axis.Span(start + length - arrow, start + length);
  parts.track = axis.Span(start + arrow, start + length - arrow);

  int track = length - 2 * arrow;
  // Past this point range exceeds page and both are positive, so neither division below meets
  // zero, and the clamp's lower bound cannot pass its upper one.
  if (range <= page || page <= 0 || track < kMinThumbLength) return parts;
  long long thumb = proportional ? static_cast<long long>(track) * page / range : kScrollBarSize;
  thumb = std::clamp<long long>(thumb, kMinThumbLength, track);
  long long travel = range - page;
  // For a bar 100 long, range 200, page 100 and position 50, the track is 66, the thumb 33 and the
  // offset 33 * 50 / 100 = 16.
  long long offset = (track - thumb) * std::clamp<long long>(position, 0, travel) / travel;
  int thumbStart = start + arrow + static_cast<int>(offset);
  parts.thumb = axis.Span(thumbStart, thumbStart + static_cast<int>(thumb));
  return parts;
}

TScrollCode ScrollCodeAt(const TScrollBarParts& parts, TScrollBarKind kind, TPoint p) {
  if (parts.lowArrow.Contains(p)) return scLineUp;
  if (parts.highArrow.Contains(p)) return scLineDown;
  if (!parts.track.Contains(p) || parts.thumb.IsEmpty() || parts.thumb.Contains(p)) return scEndScroll;
  bool before = kind == sbHorizontal ? p.X < parts.thumb.Left : p.Y < parts.thumb.Top;
  return before ? scPageUp : scPageDown;
}

int PositionAtThumb(const TScrollBarParts& parts, TScrollBarKind kind, int range, int page, int thumbStart) {
  Axis track{kind == sbHorizontal, parts.track};
  Axis thumb{kind == sbHorizontal, parts.thumb};
  long long free = track.Length() - thumb.Length();
  long long travel = range - page;
  if (free <= 0 || travel <= 0) return 0;
  // The thumb may be dragged past either end of the track, so its offset is held within the free
  // length.
  long long offset = std::clamp<long long>(thumbStart - track.Start(), 0, free);
  // Rounded to the nearest position.
  return static_cast<int>((offset * travel + free / 2) / free);
}

}  // namespace vcl
