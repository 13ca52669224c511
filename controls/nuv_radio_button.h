#pragma once
// TNuvRadioButton: the kit's radio button. Without pictures it draws a circle with a point while
// selected; Enter moves the focus on when TabOnEnter is set.

#include "controls/nuv_mark_control.h"
#include "vcl/controls/radio_button.h"

namespace controls {

class TNuvRadioButton : public TNuvMarkControl<vcl::TRadioButton> {
public:
  explicit TNuvRadioButton(vcl::TComponent* owner);

  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TNuvRadioButton>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  vcl::TColor CheckPointColor() const { return checkPointColor_; }
  void SetCheckPointColor(vcl::TColor color);
  bool TabOnEnter() const { return tabOnEnter_; }
  void SetTabOnEnter(bool value) { tabOnEnter_ = value; }

protected:
  bool Ticked() const override { return Checked(); }
  void PaintDrawnMark(vcl::TCanvas& canvas, const vcl::TRect& square) override;
  void SpaceAction() override { SetChecked(true); }
  bool EnterMovesFocus() const override { return tabOnEnter_; }

private:
  vcl::TColor checkPointColor_ = vcl::clNavy;
  bool tabOnEnter_ = true;
};

}  // namespace controls
