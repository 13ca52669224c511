/*
 * Keeps a three-valued state and draws it as a box with a caption. Every change goes through
 * SetState, which stores, repaints and then clicks; a user action reaches it by way of UserClick
 * and Toggle. Neither of those calls Click itself, so one action gives one click. The layout of
 * box and caption comes from the base class, and only the box is drawn here.
 */
#include "vcl/controls/check_box.h"

#include "vcl/graphics/canvas.h"
#include "vcl/data/changed_field.h"

namespace vcl {

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 97, 17); }

const TComponentClass& TCustomCheckBox::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TCustomCheckBox>("TCustomCheckBox", &TButtonControl::StaticClass());
  return cls;
}

const TComponentClass& TCheckBox::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TCheckBox>("TCheckBox", &TCustomCheckBox::StaticClass());
  return cls;
}

const rtl::PropertyTable<TCustomCheckBox>& TCustomCheckBox::StaticProperties() {
  static const rtl::PropertyTable<TCustomCheckBox> table = [] {
    using C = TCustomCheckBox;
    rtl::PropertyTable<C> t("TCustomCheckBox", TButtonControl::StaticProperties());
    // State and Checked write the same field, and setting Checked to false also ends the grayed
    // state.
    t.AddEnum("State", {"cbUnchecked", "cbChecked", "cbGrayed"}, &C::State, &C::SetState)
        .AddBoolean("Checked", &C::Checked, &C::SetChecked)
        .AddBoolean("AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed)
        .AddEnum("Alignment", AlignmentNames(), &C::Alignment, &C::SetAlignment);
    return t;
  }();
  return table;
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
  // Since a change runs Click, this test also keeps setting the same state again from firing
  // OnClick.
  if (state == state_) return;
  state_ = state;
  Invalidate();
  // The click comes last, so a handler that reads State or Checked finds the new value.
  Click();
}

void TCustomCheckBox::SetAlignment(TAlignment value) { ChangeField(*this, alignment_, value); }

void TCustomCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    // A box grayed by code leaves that state on the first user click even when allowGrayed_ is
    // false.
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::PaintControl(TCanvas& canvas) {
  // The mark is 13 pixels square, and the tick offsets below are fixed to that size, so they have
  // to change together.
  PaintMarked(canvas, alignment_, 13, [&](const TRect& box) {
    canvas.Brush().SetColor(state_ == cbGrayed || !IsEnabled() ? clBtnFace : clWindow);
    canvas.FillRect(box);
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(box);
    // This leaves only the lambda; PaintMarked goes on to draw the caption.
    if (state_ == cbUnchecked) return;
    // A tick: down from the left to the bottom third, then up to the top right, two pixels thick.
    canvas.Pen().SetColor(state_ == cbGrayed || !IsEnabled() ? clGrayText : clWindowText);
    for (int dy = 0; dy < 2; ++dy) {
      // With the box at left 1, top 2, the first pass runs from (4, 8) through (6, 10) to (11, 5),
      // and the second one row lower.
      canvas.MoveTo(box.Left + 3, box.Top + 6 + dy);
      canvas.LineTo(box.Left + 5, box.Top + 8 + dy);
      canvas.LineTo(box.Left + 10, box.Top + 3 + dy);
    }
  });
}

}  // namespace vcl
