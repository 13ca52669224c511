#pragma once
// TRadioButton: one choice among the radio buttons of the same parent. Checking one (by the user or by
// code) unchecks the others of that parent, and fires OnClick; unchecking fires nothing, and a click on
// a checked button changes nothing. A checked button is the group's tab stop; the arrow keys move the
// focus and the check to the next (Up, Left: previous) radio button of the parent, in tab order.

#include "vcl/controls/button_control.h"

namespace vcl {

class TRadioButton : public TButtonControl {
public:
  explicit TRadioButton(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TRadioButton>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);

  void PaintControl(TCanvas& canvas) override;

protected:
  void UserClick() override { SetChecked(true); }
  void KeyDown(uint16_t& key, TShiftState shift) override;

private:
  void UncheckSiblings();
  // The radio button of the parent that an arrow key moves to; null when there is none.
  TRadioButton* SiblingAfter(bool forward) const;

  bool checked_ = false;
  TAlignment alignment_ = taRightJustify;
};

}  // namespace vcl
