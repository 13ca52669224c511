#include "vcl/graphics/form_renderer.h"

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/font_config.h"
#include "vcl/controls/popup_window.h"
#include "vcl/controls/win_control.h"

namespace vcl {

namespace {

// A windowless control lies on its parent: the parent's colour shows where it paints nothing.
void PaintWindowless(TControl& control, TCanvas& canvas) {
  canvas.Brush().SetColor(control.Parent() ? control.Parent()->Color() : control.Color());
  canvas.FillRect(control.ClientRect());
  canvas.IntersectClipRect(control.ClientRect());
  canvas.Font().Assign(control.Font());
  control.PaintControl(canvas);
  control.ClearNeedsPaint();
}

}  // namespace

Surface RenderToSurface(TControl& control) {
  if (control.Width() <= 0 || control.Height() <= 0) {
    throw EInvalidOperation("Cannot render " + control.Name() + ": it has no area");
  }
  HouseFontConfig();  // a missing font setup fails here, before anything is drawn
  Surface surface(control.Width(), control.Height());
  TCanvas canvas(surface);
  if (auto* windowed = dynamic_cast<TWinControl*>(&control)) {
    windowed->PaintTo(canvas, 0, 0);
  } else {
    PaintWindowless(control, canvas);
  }
  PaintOpenPopupWindows(canvas, control.ClientOrigin());
  return surface;
}

void RenderToPng(TControl& control, const std::string& path) { RenderToSurface(control).SavePng(path); }

}  // namespace vcl
