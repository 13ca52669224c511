/*
 * Measures the axis in pixels and turns bar codes and wheel turns into a new first index. Scrolled
 * and Wheeled let the helpers work out a candidate, which may overshoot, and then clamp it to
 * fixedCount .. MaxFirst(). The methods only answer; none of them changes first.
 */
#include "grid/scroll_axis.h"

#include <algorithm>
#include <cstdlib>

namespace grid {

namespace {

constexpr int kWheelLinesPerNotch = 3;
constexpr int kWheelNotch = 120;

}  // namespace

bool SizesPass(int count, int extent, const std::function<int(int)>& size) {
  int total = 0;
  for (int i = 0; i < count; ++i) {
    total += size(i);
    // Sizes that add up to exactly extent still fit.
    if (total > extent) return true;
  }
  return false;
}

int ScrollAxis::Extent(int from, int to) const {
  if (span) return span(from, to);
  int extent = 0;
  for (int i = from; i < to; ++i) extent += size(i);
  return extent;
}

vcl::TScrollBarFrame::TAxis ScrollAxis::Bar() const {
  return {Extent(fixedCount, count), room, Extent(fixedCount, first), proportional};
}

// Never below fixedCount, which the clamps in Scrolled and Wheeled rely on for a valid range.
int ScrollAxis::MaxFirst() const { return count > fixedCount ? FirstOfPageEndingAt(count - 1) : fixedCount; }

int ScrollAxis::FirstOfPageEndingAt(int last) const {
  // Takes last in even when it alone exceeds room. With room 80 and sizes of 20, last 10 gives 7.
  int start = last, used = size(last);
  while (start > fixedCount && used + size(start - 1) <= room) used += size(--start);
  return start;
}

// The next index with a size, step -1 or 1 from from.
int ScrollAxis::NextShown(int from, int step) const {
  // Steps over hidden indexes of size 0, but stops at either end even if that one is hidden.
  int i = from + step;
  while (i > fixedCount && i < count - 1 && size(i) == 0) i += step;
  return i;
}

// The first index not wholly shown from first; one on when the first itself does not fit.
int ScrollAxis::PageAfter() const {
  int used = 0, i = first;
  while (i < count && used + size(i) <= room) used += size(i++);
  return std::max(i, NextShown(first, 1));
}

// The index at or after position pixels into the scrolled part.
int ScrollAxis::AtPosition(int position) const {
  // Rounds up to a whole index: with sizes of 20, position 45 gives fixedCount + 3.
  int pos = 0, i = fixedCount;
  while (i < count - 1 && pos < position) pos += size(i++);
  return i;
}

int ScrollAxis::Scrolled(vcl::TScrollCode code, int position) const {
  int next = first;
  switch (code) {
    case vcl::scLineUp: next = NextShown(first, -1); break;
    case vcl::scLineDown: next = NextShown(first, 1); break;
    case vcl::scPageUp: next = first > fixedCount ? FirstOfPageEndingAt(first - 1) : first; break;
    case vcl::scPageDown: next = PageAfter(); break;
    case vcl::scPosition:
    case vcl::scTrack: next = AtPosition(position); break;
    case vcl::scTop: next = fixedCount; break;
    // One past the end; the clamp below brings it back to MaxFirst().
    case vcl::scBottom: next = count; break;
    case vcl::scEndScroll: break;
  }
  return std::clamp(next, fixedCount, MaxFirst());
}

int ScrollAxis::Wheeled(int wheelDelta) const {
  // A delta of 120 gives 3 lines, 40 gives 1; the sign only sets the direction below.
  int lines = std::abs(wheelDelta) * kWheelLinesPerNotch / kWheelNotch;
  int next = first;
  for (int i = 0; i < lines; ++i) next = NextShown(next, wheelDelta > 0 ? -1 : 1);
  return std::clamp(next, fixedCount, MaxFirst());
}

}  // namespace grid
