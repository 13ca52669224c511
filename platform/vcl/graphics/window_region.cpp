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
  std::vector<uint32_t> before;
  before.reserve(static_cast<size_t>(std::max(0, area.Width())) * std::max(0, area.Height()));
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) before.push_back(surface->Argb(x, y));
  }
  try {
    paint();
  } catch (...) {
    win::DeleteObject(region);
    throw;
  }
  size_t i = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x, ++i) {
      if (!win::PtInRegion(region, x - origin.X, y - origin.Y)) surface->SetArgb(x, y, before[i]);
    }
  }
  win::DeleteObject(region);
}

}  // namespace vcl
