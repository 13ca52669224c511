#pragma once
// TRadioButton: one choice among the radio buttons of the same parent. Checking one (by the user or by
// code) unchecks the others of that parent, and fires OnClick; unchecking fires nothing, and a click on
// a checked button changes nothing. The checked button is the group's only tab stop (with none checked,
// the first in tab order is); the arrow keys move the focus and the check to the next (Up, Left:
// previous) radio button of the parent, in tab order. A press of the mouse focuses the button.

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
  void SetParent(TWinControl* parent) override;
  void Loaded() override;

protected:
  void UserClick() override { SetChecked(true); }
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
  void UncheckSiblings();
  // The radio button of the parent that an arrow key moves to; null when there is none.
  TRadioButton* SiblingAfter(bool forward) const;

  bool checked_ = false;
  TAlignment alignment_ = taRightJustify;
};

}  // namespace vcl
