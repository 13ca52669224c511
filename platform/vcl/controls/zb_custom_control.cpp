/*
 * Turns the two pointer messages into virtual calls and leaves the rest to TCustomControl.
 */
#include "vcl/controls/zb_custom_control.h"

namespace vcl {

TZbCustomControl::TZbCustomControl(TComponent* owner) : TCustomControl(owner) {}

const TComponentClass& TZbCustomControl::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TZbCustomControl>("TZbCustomControl", &TCustomControl::StaticClass());
  return cls;
}

void TZbCustomControl::WndProc(TMessage& message) {
  if (message.Msg == CM_MOUSEENTER) {
    // Handled here in full: TCustomControl::WndProc does not get the message, and a MouseEnter
    // override that skips this class's version silences OnMouseEnter.
    MouseEnter();
  } else if (message.Msg == CM_MOUSELEAVE) {
    MouseLeave();
  } else {
    TCustomControl::WndProc(message);
  }
}

void TZbCustomControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TZbCustomControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

}  // namespace vcl
