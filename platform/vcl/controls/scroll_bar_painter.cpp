#include "vcl/controls/scroll_bar_painter.h"

#include <array>

#include "vcl/graphics/canvas.h"

namespace vcl {

namespace {

enum class TPointing { up, down, left, right };

// The thumb is darker than the light track, as the system's themed bars draw it.
constexpr TColor kThumbColor = RGB(0xCD, 0xCD, 0xCD);

void FillPart(TCanvas& canvas, const TRect& rect, TColor color) {
  if (rect.IsEmpty()) return;
  canvas.Brush().SetColor(color);
  canvas.FillRect(rect);
}

// A chevron seven pixels wide and two thick, centred in box. Drawn for "up" as offsets from the
// centre, then turned to the direction.
void PaintChevron(TCanvas& canvas, const TRect& box, TPointing pointing, TColor color) {
  const int cx = box.Left + box.Width() / 2, cy = box.Top + box.Height() / 2;
  auto place = [&](int along, int across) -> TPoint {
    switch (pointing) {
      case TPointing::up: return {cx + across, cy + along};
      case TPointing::down: return {cx + across, cy - along};
      case TPointing::left: return {cx + along, cy + across};
      case TPointing::right: return {cx - along, cy + across};
    }
    return {cx, cy};
  };
  canvas.Pen().SetColor(color);
  canvas.Pen().SetWidth(1);
  for (int thickness : {0, 1}) {
    // The last point lies one past the end, which a line leaves out.
    std::array<TPoint, 3> stroke{place(2 + thickness, -3), place(-1 + thickness, 0), place(3 + thickness, 4)};
    canvas.Polyline(stroke);
  }
}

}  // namespace

void PaintScrollBar(TCanvas& canvas, const TScrollBarParts& parts, TScrollBarKind kind, bool enabled) {
  FillPart(canvas, parts.track, clBtnFace);
  FillPart(canvas, parts.lowArrow, clBtnFace);
  FillPart(canvas, parts.highArrow, clBtnFace);
  FillPart(canvas, parts.thumb, kThumbColor);
  TColor ink = enabled ? clBtnText : clGrayText;
  bool horizontal = kind == sbHorizontal;
  PaintChevron(canvas, parts.lowArrow, horizontal ? TPointing::left : TPointing::up, ink);
  PaintChevron(canvas, parts.highArrow, horizontal ? TPointing::right : TPointing::down, ink);
}

void PaintScrollBarCorner(TCanvas& canvas, const TRect& corner) {
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(corner);
}

}  // namespace vcl
