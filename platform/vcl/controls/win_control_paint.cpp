// TWinControl: painting a control tree onto one canvas.
#include "vcl/graphics/canvas.h"
#include "vcl/controls/win_control.h"
#include "vcl/graphics/window_region.h"

namespace vcl {

namespace {

// Moves canvas to the control and clips it to the control's area.
void EnterControl(TCanvas& canvas, const TControl& control, int x, int y) {
  // The origin moves first, so that ClientRect() is taken in the control's own coordinates.
  // Callers hold a TCanvasState, which undoes the origin, clip and font.
  canvas.MoveOrigin(x, y);
  canvas.IntersectClipRect(control.ClientRect());
  canvas.Font().Assign(control.Font());
}

}  // namespace

void TWinControl::PaintTo(TCanvas& canvas, int x, int y) {
  TCanvasState state(canvas);
  canvas.MoveOrigin(x, y);
  canvas.IntersectClipRect({0, 0, Width(), Height()});
  PaintWithinWindowRegion(*this, canvas, [&] {
    // PaintClientArea restores the canvas on return, so PaintNonClient works with the full bounds
    // as its clip and not the client area.
    PaintClientArea(canvas);
    PaintNonClient(canvas);
  });
}

void TWinControl::PaintClientArea(TCanvas& canvas) {
  TCanvasState state(canvas);
  EnterControl(canvas, *this, 0, 0);
  canvas.Brush().SetColor(Color());
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.FillRect(ClientRect());
  PaintControl(canvas);
  PaintDockSite(canvas);
  ClearNeedsPaint();
  // Two passes: a windowless child is painted below a windowed sibling even when it comes later in
  // controls_.
  for (TControl* c : controls_) {
    if (!c->Visible() || dynamic_cast<TWinControl*>(c)) continue;
    TCanvasState childState(canvas);
    EnterControl(canvas, *c, c->Left(), c->Top());
    c->PaintControl(canvas);
    c->ClearNeedsPaint();
  }
  for (TControl* c : controls_) {
    auto* windowed = dynamic_cast<TWinControl*>(c);
    // Recurses through PaintTo, so a windowed child paints its whole subtree before the next
    // sibling.
    if (windowed && windowed->Visible()) windowed->PaintTo(canvas, c->Left(), c->Top());
  }
}

}  // namespace vcl
