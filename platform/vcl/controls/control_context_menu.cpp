// TControl: the context menu a right-button release (or the menu key) asks for. OnContextPopup comes
// first and may handle it; else the control's popup menu, when it pops up by itself, opens at the point
// for this control; a control that does neither passes the request on to its parent.
#include "vcl/controls/control.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/controls/win_control.h"
#include "win/messages.h"

namespace vcl {

namespace {

// The point the menu key sends: no mouse position.
bool IsKeyPoint(TPoint p) { return p.X == -1 && p.Y == -1; }

}  // namespace

void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
  if (OnContextPopup) OnContextPopup(this, mousePos, handled);
}

void TControl::HandleContextMenu(TMessage& message) {
  // LParam: the screen point.
  TPoint screen{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
  bool handled = false;
  DoContextPopup(IsKeyPoint(screen) ? screen : ScreenToClient(screen), handled);
  if (handled) {
    message.Result = 1;
    return;
  }
  auto* menu = dynamic_cast<TPopupMenu*>(popupMenu_);
  if (menu && menu->AutoPopup()) {
    menu->SetPopupComponent(this);
    if (IsKeyPoint(screen)) screen = ClientToScreen({0, 0});
    menu->Popup(screen.X, screen.Y);
    message.Result = 1;
    return;
  }
  if (parent_) message.Result = parent_->Perform(message.Msg, message.WParam, message.LParam);
}

}  // namespace vcl
