#include "vcl/graphics/window_region.h"

#include <algorithm>
#include <vector>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/win_control.h"
#include "win/region.h"

namespace vcl {

namespace {

// A copy of the control's window region (the caller deletes it), or 0 when it has none.
win::HRGN CopyWindowRegion(TWinControl& control) {
  if (!control.HandleAllocated()) return 0;
  win::HRGN copy = win::CreateRectRgn(0, 0, 0, 0);
  if (win::GetWindowRgn(control.Handle(), copy) == win::ERROR) {
    win::DeleteObject(copy);
    return 0;
  }
  return copy;
}

}  // namespace

bool InWindowRegion(TWinControl& control, int x, int y) {
  win::HRGN region = CopyWindowRegion(control);
  if (!region) return true;
  bool inside = win::PtInRegion(region, x, y) != 0;
  win::DeleteObject(region);
  return inside;
}

// The pixels outside the region are put back as they were before paint: found row by row from the
// region's spans, since a lookup per pixel made a large rounded pop-up (the calendar) slow to show.
void PaintWithinWindowRegion(TWinControl& control, TCanvas& canvas, const std::function<void()>& paint) {
  win::HRGN region = CopyWindowRegion(control);
  Surface* surface = canvas.Target();
  if (!region || !surface) {
    if (region) win::DeleteObject(region);
    paint();
    return;
  }
  const TRect area = IntersectRect(canvas.SurfaceClip(), surface->BoundsRect());
  const TPoint origin = canvas.Origin();
  const std::vector<win::RegionSpans> rows =
      win::RegionRowSpans(region, area.Top - origin.Y, area.Bottom - origin.Y);
  win::DeleteObject(region);
  std::vector<uint32_t> before;
  before.reserve(static_cast<size_t>(std::max(0, area.Width())) * std::max(0, area.Height()));
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) before.push_back(surface->Argb(x, y));
  }
  paint();
  size_t i = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    const win::RegionSpans& inside = rows[static_cast<size_t>(y - area.Top)];
    auto span = inside.begin();
    for (int x = area.Left; x < area.Right; ++x, ++i) {
      const int regionX = x - origin.X;
      while (span != inside.end() && span->second <= regionX) ++span;
      if (span == inside.end() || regionX < span->first) surface->SetArgb(x, y, before[i]);
    }
  }
}

}  // namespace vcl
