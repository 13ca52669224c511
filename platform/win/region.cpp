/*
 * Keeps each region as a list of rectangles in one table, addressed by handle and guarded by one
 * mutex. The rectangles of a list may overlap, because a union just appends them; whatever needs
 * the exact shape goes through SpansOfRows, which turns them into merged spans row by row. A
 * second map ties a window to the region it owns. The mutex is not recursive, so code that holds
 * it works on the table directly and not through Add or WithRegion.
 */
#include "win/region.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdint>
#include <mutex>
#include <vector>

#include "win/window.h"

namespace win {

namespace {

using Rects = std::vector<RECT>;

struct RegionTable {
  std::mutex mutex;
  std::map<HRGN, Rects> regions;
  std::map<HWND, HRGN> windowRegions;
  // Starts at 1 because SetWindowRgn reads 0 as "no region".
  HRGN next = 1;
};

RegionTable& Regions() {
  static RegionTable table;
  return table;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The bounding box. Empty rectangles are skipped, as their coordinates would stretch it; if no
// others exist it is {0, 0, 0, 0}, which Empty reports as empty.
RECT Box(const Rects& rects) {
  RECT box{0, 0, 0, 0};
  bool first = true;
  for (const RECT& r : rects) {
    if (Empty(r)) continue;
    if (first) {
      box = r;
      first = false;
      continue;
    }
    box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
           std::max(box.bottom, r.bottom)};
  }
  return box;
}

// Sorts a row's spans and joins those that overlap or touch.
void MergeSpans(RegionSpans& spans) {
  // Once sorted by left edge, a span can only join the last merged one: {5,8}, {0,3}, {3,6} become
  // {0,3}, {3,6}, {5,8} and then {0,8}.
  std::sort(spans.begin(), spans.end());
  RegionSpans merged;
  for (const auto& span : spans) {
    if (!merged.empty() && span.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, span.second);
    } else {
      merged.push_back(span);
    }
  }
  spans = std::move(merged);
}

// Entry i stands for row top + i. Rectangles are clipped to the asked rows, so the index stays in
// range; bottom <= top gives no rows.
std::vector<RegionSpans> SpansOfRows(const Rects& rects, int top, int bottom) {
  std::vector<RegionSpans> rows(static_cast<size_t>(std::max(0, bottom - top)));
  for (const RECT& r : rects) {
    if (Empty(r)) continue;
    for (int y = std::max(r.top, top); y < std::min(r.bottom, bottom); ++y) {
      rows[static_cast<size_t>(y - top)].emplace_back(r.left, r.right);
    }
  }
  for (RegionSpans& row : rows) MergeSpans(row);
  return rows;
}

// Judges the covered area, not the number of rectangles: {0,0,4,2} and {0,2,4,5} fill their box
// {0,0,4,5} and count as SIMPLEREGION. One row with a gap or a shorter span makes the region
// complex.
int RegionKind(const Rects& rects) {
  RECT box = Box(rects);
  if (Empty(box)) return NULLREGION;
  const RegionSpans whole{{box.left, box.right}};
  for (const RegionSpans& row : SpansOfRows(rects, box.top, box.bottom)) {
    if (row != whole) return COMPLEXREGION;
  }
  return SIMPLEREGION;
}

HRGN Add(Rects rects) {
  RegionTable& t = Regions();
  std::lock_guard lock(t.mutex);
  HRGN handle = t.next++;
  t.regions[handle] = std::move(rects);
  return handle;
}

// f(rects) under the table's lock for a live region; fail for an unknown one.
template <class Result, class F>
Result WithRegion(HRGN region, Result fail, F&& f) {
  // f runs with the mutex held, so calling a function that locks the table from it would deadlock.
  RegionTable& t = Regions();
  std::lock_guard lock(t.mutex);
  auto it = t.regions.find(region);
  return it == t.regions.end() ? fail : f(it->second);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return Add({RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)}});
}

// One rectangle per row, each row inset by the corner ellipse.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  Rects rows;
  // The radii are half the ellipse's size; taking at least 1 for the size keeps the division by ry
  // below valid.
  double rx = std::max(width, 1) / 2.0, ry = std::max(height, 1) / 2.0;
  for (int y = top; y < bottom; ++y) {
    // Distance from the row's centre to the nearer of the top and bottom edges. With an 8 x 8
    // ellipse the rows from an edge inwards lie at 0.5, 1.5 and 2.5 and get insets 2, 1 and 0.
    double fromEdge = std::min(y - top, bottom - 1 - y) + 0.5;
    int inset = 0;
    if (fromEdge < ry) {
      double dy = (ry - fromEdge) / ry;
      inset = static_cast<int>(std::lround(rx * (1 - std::sqrt(std::max(0.0, 1 - dy * dy)))));
    }
    if (right - inset > left + inset) rows.push_back(RECT{left + inset, y, right - inset, y + 1});
  }
  return Add(std::move(rows));
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  RegionTable& t = Regions();
  std::lock_guard lock(t.mutex);
  auto d = t.regions.find(dest), first = t.regions.find(a);
  if (d == t.regions.end() || first == t.regions.end()) return ERROR;
  // Worked on as a copy, so dest may be the same region as a or b, and a failure further down
  // leaves dest as it was.
  Rects result = first->second;
  if (mode == RGN_OR) {
    auto second = t.regions.find(b);
    if (second == t.regions.end()) return ERROR;
    result.insert(result.end(), second->second.begin(), second->second.end());
  } else if (mode != RGN_COPY) {
    return ERROR;
  }
  d->second = std::move(result);
  return RegionKind(d->second);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  return WithRegion(region, ERROR, [&](Rects& rects) {
    for (RECT& r : rects) r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    return RegionKind(rects);
  });
}

BOOL PtInRegion(HRGN region, int x, int y) {
  return WithRegion(region, FALSE, [&](const Rects& rects) {
    for (const RECT& r : rects) {
      // Right and bottom edges lie outside: {0,0,4,2} holds (3,1) but not (4,1).
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return TRUE;
    }
    return FALSE;
  });
}

int GetRgnBox(HRGN region, RECT* box) {
  if (!box) return ERROR;
  return WithRegion(region, ERROR, [&](const Rects& rects) {
    *box = Box(rects);
    return RegionKind(rects);
  });
}

std::vector<RegionSpans> RegionRowSpans(HRGN region, int top, int bottom) {
  std::vector<RegionSpans> rows = WithRegion(region, std::vector<RegionSpans>{},
                                             [&](const Rects& rects) { return SpansOfRows(rects, top, bottom); });
  // An unknown region came back as an empty vector; this gives it one empty entry per row, so
  // callers can index by row in either case.
  rows.resize(static_cast<size_t>(std::max(0, bottom - top)));
  return rows;
}

BOOL DeleteObject(HRGN region) {
  RegionTable& t = Regions();
  std::lock_guard lock(t.mutex);
  return t.regions.erase(region) ? TRUE : FALSE;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL /*redraw*/) {
  if (!IsWindow(hwnd)) return 0;
  RegionTable& t = Regions();
  std::lock_guard lock(t.mutex);
  auto old = t.windowRegions.find(hwnd);
  if (old != t.windowRegions.end()) {
    // The window owned its former region, so that handle dies here; with region 0 the work ends
    // after this and the window has no limit.
    t.regions.erase(old->second);
    t.windowRegions.erase(old);
  }
  if (region) {
    if (!t.regions.count(region)) return 0;
    t.windowRegions[hwnd] = region;
  }
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN dest) {
  // Asked before the lock, so the table's mutex is not held during the call into the window code.
  bool live = IsWindow(hwnd);
  RegionTable& t = Regions();
  std::lock_guard lock(t.mutex);
  auto own = t.windowRegions.find(hwnd);
  auto d = t.regions.find(dest);
  if (own == t.windowRegions.end() || d == t.regions.end()) return ERROR;
  if (!live) {  // a window that has gone leaves its region behind
    t.regions.erase(own->second);
    t.windowRegions.erase(own);
    return ERROR;
  }
  // A copy: changing dest later does not touch the window's own region.
  d->second = t.regions.at(own->second);
  return RegionKind(d->second);
}

}  // namespace win
