#pragma once
// TNuvCheckBox: the kit's check box. Without pictures it draws a box with a tick (or a filled square) in
// the colours of its state; Enter always moves the focus on; it ignores the keys and the mouse while
// disabled.

#include <cstdint>
#include <string>
#include <vector>

#include "controls/nuv_mark_control.h"
#include "vcl/controls/check_box.h"

namespace controls {

enum THookStyle : uint8_t { HS_Hook, HS_Rectangle };

class TNuvCheckBox : public TNuvMarkControl<vcl::TCustomCheckBox> {
public:
  explicit TNuvCheckBox(vcl::TComponent* owner);

  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TNuvCheckBox>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  vcl::TColor HookColor() const { return hookColor_; }
  void SetHookColor(vcl::TColor color);
  THookStyle HookStyle() const { return hookStyle_; }
  void SetHookStyle(THookStyle style);

  void WndProc(vcl::TMessage& message) override;

protected:
  bool Ticked() const override { return Checked(); }
  void PaintDrawnMark(vcl::TCanvas& canvas, const vcl::TRect& square) override;
  void SpaceAction() override { Toggle(); }
  bool EnterMovesFocus() const override { return true; }

private:
  void PaintHook(vcl::TCanvas& canvas, const vcl::TRect& box, vcl::TColor color);

  vcl::TColor hookColor_ = vcl::clNavy;
  THookStyle hookStyle_ = HS_Hook;
};

std::vector<std::string> HookStyleNames();

}  // namespace controls
