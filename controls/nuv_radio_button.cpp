/*
 * Gives the radio button its font, default pictures and published properties, and draws its mark
 * when that is done by hand. Instances share one class record and one property table, each built
 * on first use. A property written through the table lands in the same setters that code calls,
 * and PaintDrawnMark reads the resulting state afresh at each painting.
 */
#include "controls/nuv_radio_button.h"

#include "controls/nuv_mark_properties.h"
#include "controls/nuv_public.h"
#include "vcl/graphics/canvas.h"

namespace controls {

TNuvRadioButton::TNuvRadioButton(vcl::TComponent* owner) : TNuvMarkControl<vcl::TRadioButton>(owner) {
  ApplyNuvFont(Font());
  SetParentFont(false);
  LoadDefaultGlyphs("SinSelect1", "SinSelect2");
}

const vcl::TComponentClass& TNuvRadioButton::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TNuvRadioButton>("TNuvRadioButton", &vcl::TRadioButton::StaticClass());
  return cls;
}

const rtl::PropertyTable<TNuvRadioButton>& TNuvRadioButton::StaticProperties() {
  static const rtl::PropertyTable<TNuvRadioButton> table = [] {
    using E = TNuvRadioButton;
    rtl::PropertyTable<E> t("TNuvRadioButton", vcl::TRadioButton::StaticProperties());
    AddMarkProperties(t);
    vcl::AddColorProperty(t, "CheckPointColor", &E::CheckPointColor, &E::SetCheckPointColor);
    t.AddBoolean("TabOnEnter", &E::TabOnEnter, &E::SetTabOnEnter);
    return t;
  }();
  return table;
}

void TNuvRadioButton::SetCheckPointColor(vcl::TColor color) {
  checkPointColor_ = color;
  Redraw();
}

// Two nested ellipses: the ring, then, when checked, a point three pixels in on each side, so a 13
// pixel square leaves 7 pixels for the point. Disabling changes both outlines, but the point keeps
// checkPointColor_ as its fill.
void TNuvRadioButton::PaintDrawnMark(vcl::TCanvas& canvas, const vcl::TRect& square) {
  TMarkColors colors = StateColors();
  if (!IsEnabled()) colors.border = DisabledColor();
  canvas.Pen().SetStyle(vcl::TPenStyle::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(colors.border);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(colors.inner);
  canvas.Ellipse(square);
  if (!Checked()) return;
  canvas.Pen().SetColor(IsEnabled() ? vcl::clHighlight : DisabledColor());
  canvas.Brush().SetColor(checkPointColor_);
  canvas.Ellipse(square.Inflate(-3, -3));
}

}  // namespace controls
