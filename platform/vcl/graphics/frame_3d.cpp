#include "vcl/graphics/frame_3d.h"

#include "vcl/graphics/canvas.h"

namespace vcl {

const std::vector<std::string>& BevelCutNames() {
  static const std::vector<std::string> names{"bvNone", "bvLowered", "bvRaised", "bvSpace"};
  return names;
}

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  // Polylines leave out their last point, so the corners belong to the ring's second half.
  for (int ring = 0; ring < width; ++ring) {
    if (rect.IsEmpty()) {
      // Nothing is left to ring: rect still shrinks by the rings left, without painting them.
      int left = width - ring;
      rect = rect.Inflate(-left, -left);
      return;
    }
    int right = rect.Right - 1, bottom = rect.Bottom - 1;
    canvas.Pen().SetColor(topColor);
    const TPoint topLeft[] = {{rect.Left, bottom}, {rect.Left, rect.Top}, {right, rect.Top}};
    canvas.Polyline(topLeft);
    canvas.Pen().SetColor(bottomColor);
    const TPoint bottomRight[] = {{right, rect.Top}, {right, bottom}, {rect.Left - 1, bottom}};
    canvas.Polyline(bottomRight);
    rect = rect.Inflate(-1, -1);
  }
}

void DrawBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width, TColor fill) {
  switch (cut) {
    case bvRaised: Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, width); break;
    case bvLowered: Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, width); break;
    case bvSpace: Frame3D(canvas, rect, fill, fill, width); break;
    case bvNone: break;
  }
}

}  // namespace vcl
