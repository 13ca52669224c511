// Mouse, keyboard and accelerator input of the kit's speed button.
#include "controls/nuv_speed_button.h"
#include "vcl/kernel/accelerator.h"
#include "vcl/controls/popup_menu.h"
#include "win/messages.h"
#include "vcl/controls/win_control.h"

namespace controls {

void TNuvSpeedButton::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  // A down button of a group comes up only when the group allows all up.
  if (groupIndex_ != 0 && down_) {
    if (allowAllUp_) SetDown(false);
  } else {
    SetDown(true);
  }
  vcl::TCustomControl::MouseDown(button, shift, x, y);
}

void TNuvSpeedButton::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  if (groupIndex_ == 0) SetDown(false);
  vcl::TCustomControl::MouseUp(button, shift, x, y);
}

void TNuvSpeedButton::Click() {
  if (CanFocus()) SetFocus();
  if (auto* menu = dynamic_cast<vcl::TPopupMenu*>(PopupMenu())) {
    vcl::TPoint corner = ClientToScreen({0, Height()});
    menu->Popup(corner.X, corner.Y);
  }
  vcl::TCustomControl::Click();
}

void TNuvSpeedButton::KeyDown(uint16_t& key, vcl::TShiftState shift) {
  if (key == win::VK_RETURN || key == win::VK_SPACE) {
    down_ = true;
    Click();
    Redraw();
    key = 0;  // pressed here: not the form's default button as well
    return;
  }
  vcl::TCustomControl::KeyDown(key, shift);
}

void TNuvSpeedButton::KeyUp(uint16_t& key, vcl::TShiftState shift) {
  if (key == win::VK_RETURN || key == win::VK_SPACE) {
    down_ = false;
    Redraw();
    return;
  }
  vcl::TCustomControl::KeyUp(key, shift);
}

void TNuvSpeedButton::HandleDialogChar(vcl::TMessage& message) {
  bool mine = vcl::IsAccel(static_cast<char32_t>(message.WParam), Caption()) && Enabled() && Visible() &&
              Parent() && Parent()->Showing();
  if (!mine) return;
  bool wasDown = down_;
  down_ = true;
  Repaint();
  Click();
  down_ = wasDown;
  Repaint();
  message.Result = 1;
}

}  // namespace controls
