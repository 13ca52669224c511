#include "vcl/graphics/form_renderer.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "vcl/graphics/cairo_context.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/font_config.h"
#include "vcl/controls/form.h"
#include "vcl/controls/popup_window.h"
#include "vcl/controls/win_control.h"
#include "vcl/kernel/screen.h"

namespace vcl {

namespace {

// A form of its own on the screen, not embedded in a parent or a foreign window.
TCustomForm* TopLevelForm(TControl& control) {
  auto* form = dynamic_cast<TCustomForm*>(&control);
  return form && !form->Parent() && !form->ParentWindow() ? form : nullptr;
}

// The visible top-level forms made before form, the earliest first: each lies above those made before it.
std::vector<TCustomForm*> FormsBeneath(const TCustomForm& form) {
  std::vector<TCustomForm*> forms;
  for (int i = 0; i < Screen->FormCount() && Screen->Forms(i) != &form; ++i) {
    TCustomForm* other = Screen->Forms(i);
    if (other->Visible() && TopLevelForm(*other)) forms.push_back(other);
  }
  return forms;
}

// Lays the form's picture on target with its top-left corner at `at`, as transparent as the form is.
void LayForm(Surface& target, TCustomForm& form, TPoint at) {
  Surface picture(form.Width(), form.Height());
  TCanvas canvas(picture);
  form.PaintTo(canvas, 0, 0);
  const int alpha = form.AlphaBlend() ? std::clamp(form.AlphaBlendValue(), 0, 255) : 255;
  CairoContext cairo(target);
  cairo_set_source_surface(cairo.get(), picture.Handle(), at.X, at.Y);
  cairo_paint_with_alpha(cairo.get(), alpha / 255.0);
}

// The form over the screen beneath it, in a picture of the form's size.
void ComposeOverScreen(Surface& surface, TCustomForm& form) {
  surface.Clear(clBackground);
  const TPoint origin{form.Left(), form.Top()};
  for (TCustomForm* beneath : FormsBeneath(form)) {
    LayForm(surface, *beneath, {beneath->Left() - origin.X, beneath->Top() - origin.Y});
  }
  LayForm(surface, form, {0, 0});
}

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
  if (TCustomForm* form = TopLevelForm(control); form && form->AlphaBlend()) {
    ComposeOverScreen(surface, *form);
  } else if (auto* windowed = dynamic_cast<TWinControl*>(&control)) {
    windowed->PaintTo(canvas, 0, 0);
  } else {
    PaintWindowless(control, canvas);
  }
  PaintOpenPopupWindows(canvas, control.ClientOrigin());
  return surface;
}

void RenderToPng(TControl& control, const std::string& path) { RenderToSurface(control).SavePng(path); }

}  // namespace vcl
