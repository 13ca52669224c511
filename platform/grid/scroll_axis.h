#pragma once
// Rows, columns or tree nodes seen from their scroll bar: indexes below fixedCount stay, those from first on
// are shown in room pixels after the fixed area. Works out what the bar shows (pixels of the scrolled part),
// where its arrows, track, thumb and the mouse wheel scroll to, and how far it scrolls at most.

#include <functional>

#include "vcl/controls/scroll_bar_frame.h"

namespace grid {

struct ScrollAxis {
  int fixedCount;
  int count;
  int first;
  int room;
  std::function<int(int)> size;
  bool proportional = true;  // the bar's thumb shows the page's share of the extent
  // The sizes of [from, to) added up, where the owner has a faster way than size() index by index (the
  // bar measures every row of the grid at each paint; the grid keeps its rows' heights added up).
  std::function<int(int, int)> span;

  int Extent(int from, int to) const;
  vcl::TScrollBarFrame::TAxis Bar() const;
  // The first index from which the rest fits into room: the furthest the axis scrolls.
  int MaxFirst() const;
  bool Scrolls() const { return MaxFirst() > fixedCount; }
  // The first index after a bar's code; scTrack and scPosition scroll to position pixels in.
  int Scrolled(vcl::TScrollCode code, int position) const;
  // The first index after the mouse wheel turned by wheelDelta (three lines a notch).
  int Wheeled(int wheelDelta) const;

private:
  int FirstOfPageEndingAt(int last) const;
  int NextShown(int from, int step) const;
  int PageAfter() const;
  int AtPosition(int position) const;
};

// Whether the sizes of [0, count) add up to more than extent; stops at the first index that passes it, so
// that the cost follows what is on screen.
bool SizesPass(int count, int extent, const std::function<int(int)>& size);

}  // namespace grid
