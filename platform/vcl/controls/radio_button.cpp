#include "vcl/controls/radio_button.h"

#include "vcl/graphics/canvas.h"
#include "vcl/data/changed_field.h"

namespace vcl {

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 113, 17);
  SetTabStop(false);
}

const TComponentClass& TRadioButton::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TRadioButton>("TRadioButton", &TButtonControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TRadioButton>& TRadioButton::StaticProperties() {
  static const rtl::PropertyTable<TRadioButton> table = [] {
    using C = TRadioButton;
    rtl::PropertyTable<C> t("TRadioButton", TButtonControl::StaticProperties());
    t.AddBoolean("Checked", &C::Checked, &C::SetChecked)
        .AddEnum("Alignment", AlignmentNames(), &C::Alignment, &C::SetAlignment);
    return t;
  }();
  return table;
}

void TRadioButton::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  SetTabStop(value);
  Invalidate();
  if (!value) return;
  UncheckSiblings();
  Click();
}

void TRadioButton::UncheckSiblings() {
  TWinControl* parent = Parent();
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
    if (sibling && sibling != this) sibling->SetChecked(false);
  }
}

void TRadioButton::SetAlignment(TAlignment value) { ChangeField(*this, alignment_, value); }

void TRadioButton::PaintControl(TCanvas& canvas) {
  PaintMarked(canvas, alignment_, 12, [&](const TRect& circle) {
    canvas.Pen().SetColor(clBtnShadow);
    canvas.Brush().SetColor(IsEnabled() ? clWindow : clBtnFace);
    canvas.Ellipse(circle);
    if (!checked_) return;
    TColor dot = IsEnabled() ? clWindowText : clGrayText;
    canvas.Pen().SetColor(dot);
    canvas.Brush().SetColor(dot);
    canvas.Ellipse(circle.Inflate(-3, -3));
  });
}

}  // namespace vcl
