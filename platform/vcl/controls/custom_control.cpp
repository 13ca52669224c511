/*
 * Gives self-painting controls their route to the screen: PaintControl runs the virtual Paint
 * inside PaintWith, so a descendant overrides Paint alone. The paint box's Paint in turn calls
 * OnPaint. Class records are local statics that link to the parent's record and are built on first
 * use.
 */
#include "vcl/controls/custom_control.h"

namespace vcl {

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
  // Added to the style the base constructor left, so the inherited flags stay.
  SetControlStyle(ControlStyle().Include(csAcceptsControls));
}

const TComponentClass& TCustomControl::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TCustomControl>("TCustomControl", &TWinControl::StaticClass());
  return cls;
}

void TCustomControl::PaintControl(TCanvas& canvas) {
  PaintWith(canvas, [this] { Paint(); });
}

const TComponentClass& TGraphicControl::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TGraphicControl>("TGraphicControl", &TControl::StaticClass());
  return cls;
}

void TGraphicControl::PaintControl(TCanvas& canvas) {
  PaintWith(canvas, [this] { Paint(); });
}

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

const TComponentClass& TPaintBox::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TPaintBox>("TPaintBox", &TGraphicControl::StaticClass());
  return cls;
}

TEventSlot TPaintBox::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnPaint", &OnPaint}});
  // An empty slot means the name is not one of this class's own events, so the search goes on in
  // the base class; without that step inherited events could not be found by name.
  return std::holds_alternative<std::monostate>(slot) ? TGraphicControl::FindEvent(name) : slot;
}

void TPaintBox::Paint() {
  if (OnPaint) OnPaint(this);
}

}  // namespace vcl
