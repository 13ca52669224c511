#include "vcl/display/window_shape.h"

#include <algorithm>

#include "vcl/controls/win_control.h"
#include "vcl/display/xlib.h"
#include "win/region.h"

// After xlib.h, which it needs.
#include <X11/extensions/shape.h>

namespace vcl::display {

namespace {

// The runs of row y inside the window's width, each a rectangle one pixel high.
std::vector<TRect> RowRuns(const win::RegionSpans& spans, int y, int width) {
  std::vector<TRect> runs;
  for (auto [left, right] : spans) {
    left = std::max(left, 0);
    right = std::min(right, width);
    if (right > left) runs.push_back({left, y, right, y + 1});
  }
  return runs;
}

// Control's window region over width x height pixels as rectangles: the runs of each row inside it, a run
// joined with the one of the row above where they match; empty when it has no region.
std::vector<TRect> RegionRectangles(TWinControl& control, int width, int height) {
  std::vector<TRect> rectangles;
  if (!control.HandleAllocated()) return rectangles;
  win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
  if (win::GetWindowRgn(control.Handle(), region) == win::ERROR) {
    win::DeleteObject(region);
    return rectangles;
  }
  const std::vector<win::RegionSpans> rows = win::RegionRowSpans(region, 0, height);
  win::DeleteObject(region);
  std::vector<TRect> above;  // the previous row's runs, still growing downwards
  for (int y = 0; y < height; ++y) {
    std::vector<TRect> row = RowRuns(rows[static_cast<size_t>(y)], y, width);
    std::vector<TRect> next;
    for (TRect run : row) {
      auto same = std::find_if(above.begin(), above.end(),
                               [&](const TRect& r) { return r.Left == run.Left && r.Right == run.Right; });
      if (same != above.end()) {
        run.Top = same->Top;
        above.erase(same);
      }
      next.push_back(run);
    }
    rectangles.insert(rectangles.end(), above.begin(), above.end());  // ended at the row above
    above = std::move(next);
  }
  rectangles.insert(rectangles.end(), above.begin(), above.end());
  // A region over the whole window is no region for the shape.
  if (rectangles.size() == 1 && rectangles.front() == TRect{0, 0, width, height}) rectangles.clear();
  return rectangles;
}

}  // namespace

WindowShape::WindowShape(const XConnection& connection, XId window) : connection_(connection), window_(window) {}

void WindowShape::Follow(TWinControl& control, int width, int height) {
  std::vector<TRect> rectangles = RegionRectangles(control, width, height);
  if (rectangles == rectangles_) return;
  rectangles_ = std::move(rectangles);
  Display* display = connection_.Get();
  if (rectangles_.empty()) {
    XShapeCombineMask(display, window_, ShapeBounding, 0, 0, None, ShapeSet);
    return;
  }
  std::vector<XRectangle> x;
  x.reserve(rectangles_.size());
  for (const TRect& r : rectangles_) {
    x.push_back({static_cast<short>(r.Left), static_cast<short>(r.Top), static_cast<unsigned short>(r.Width()),
                 static_cast<unsigned short>(r.Height())});
  }
  XShapeCombineRectangles(display, window_, ShapeBounding, 0, 0, x.data(), static_cast<int>(x.size()), ShapeSet,
                          Unsorted);
}

}  // namespace vcl::display
