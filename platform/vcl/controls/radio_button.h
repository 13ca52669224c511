#pragma once
// TRadioButton: one choice among the radio buttons of the same parent. Checking one (by the user or by
// code) unchecks the others of that parent, and fires OnClick; unchecking fires nothing, and a click on
// a checked button changes nothing. A checked button is the group's tab stop.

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

private:
  void UncheckSiblings();

  bool checked_ = false;
  TAlignment alignment_ = taRightJustify;
};

}  // namespace vcl
