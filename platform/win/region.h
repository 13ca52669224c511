#pragma once
// Regions: areas made of rectangles, and the window region that limits where a window shows. A region
// handle stays valid until DeleteObject; a region given to SetWindowRgn belongs to the window from then
// on. Thread-safe.

#include <utility>
#include <vector>

#include "win/types.h"

namespace win {

using HRGN = uintptr_t;

// Region kinds, as CombineRgn, OffsetRgn, GetRgnBox and GetWindowRgn report them (ERROR: failed, or no
// window region).
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;  // one rectangle
constexpr int COMPLEXREGION = 3;

constexpr int RGN_OR = 2;
constexpr int RGN_COPY = 5;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
// A rectangle with its corners rounded by ellipses of width x height.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
// dest = a (RGN_COPY) or the union of a and b (RGN_OR); other modes fail.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
int GetRgnBox(HRGN region, RECT* box);
// The parts of one row inside a region, left to right, [first, second), neither overlapping nor touching.
using RegionSpans = std::vector<std::pair<int, int>>;
// The parts inside region of the rows top .. bottom - 1, one entry a row, found in one pass over the
// region (a caller that limits pixels to a region asks per row, not per pixel); all empty when region is
// no region.
std::vector<RegionSpans> RegionRowSpans(HRGN region, int top, int bottom);
BOOL DeleteObject(HRGN region);

// The window shows only inside region (window coordinates); 0 removes the limit. Returns nonzero on
// success; the window owns the region afterwards.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window's region into dest; ERROR when the window has none.
int GetWindowRgn(HWND hwnd, HRGN dest);

}  // namespace win
