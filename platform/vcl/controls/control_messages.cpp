// TControl: messages by number, and the mouse messages turned into the control's mouse events.
#include "vcl/controls/control.h"
#include "vcl/kernel/shift_state.h"
#include "vcl/controls/win_control.h"
#include "win/messages.h"

namespace vcl {

// Runs synchronously through MainWndProc, so a replaced window procedure sees the message as well,
// and returns what the handling left in Result. Result starts at 0, which is therefore the answer
// when nothing sets it.
win::LRESULT TControl::Perform(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  MainWndProc(message);
  return message.Result;
}

// Without a replacement this returns a call to WndProc, not to MainWndProc. A new procedure can
// keep the old value and call it for messages it does not want; going through MainWndProc would
// lead back to the new procedure without end. The lambda holds a bare this, so it must not be
// called after the control is gone.
TControl::TWndMethod TControl::WindowProc() {
  if (windowProc_) return windowProc_;
  return [this](TMessage& message) { WndProc(message); };
}

// An empty proc removes the replacement, and MainWndProc goes back to WndProc.
void TControl::SetWindowProc(TWndMethod proc) { windowProc_ = std::move(proc); }

void TControl::MainWndProc(TMessage& message) {
  if (windowProc_) {
    auto proc = windowProc_;  // the procedure may replace itself
    proc(message);
  } else {
    WndProc(message);
  }
}

void TControl::WndProc(TMessage& message) {
  // Mouse messages end here, so a handler set with SetMessageHandler for one of them is not
  // reached from WndProc.
  if (HandleMouseMessage(message)) return;
  switch (message.Msg) {
    case win::WM_CONTEXTMENU:
      HandleContextMenu(message);
      return;
    case CM_MOUSEENTER:
      if (OnMouseEnter) OnMouseEnter(this);
      return;
    case CM_MOUSELEAVE:
      if (OnMouseLeave) OnMouseLeave(this);
      return;
    case CM_PARENTCOLORCHANGED:
      ParentColorChanged();
      return;
    case CM_PARENTFONTCHANGED:
      ParentFontChanged();
      return;
    case CM_PARENTSHOWHINTCHANGED:
      // Only a real change is taken over and announced. A control that does not follow its parent
      // keeps its own value.
      if (parentShowHint_ && parent_ && parent_->ShowHint() != showHint_) {
        showHint_ = parent_->ShowHint();
        Perform(CM_SHOWHINTCHANGED, 0, 0);
      }
      return;
    default:
      Dispatch(message);
  }
}

void TControl::Dispatch(TMessage& message) {
  auto it = messageHandlers_.find(message.Msg);
  if (it != messageHandlers_.end()) {
    auto handler = it->second;  // a handler may replace itself
    handler(message);
  } else {
    DefaultHandler(message);
  }
}

// Each message number has at most one handler, and a later one replaces it. An empty function
// erases the entry instead of being stored, because Dispatch calls whatever it finds and calling
// an empty std::function throws.
void TControl::SetMessageHandler(win::UINT msg, std::function<void(TMessage&)> handler) {
  if (handler) {
    messageHandlers_[msg] = std::move(handler);
  } else {
    messageHandlers_.erase(msg);
  }
}

void TControl::DefaultHandler(TMessage&) {}

// True means the message was a mouse message, not that an event handler acted on it. Only the
// wheel reports handling, through Result.
bool TControl::HandleMouseMessage(TMessage& message) {
  switch (message.Msg) {
    case win::WM_LBUTTONDOWN: MouseButtonDown(mbLeft, message, false); return true;
    case win::WM_RBUTTONDOWN: MouseButtonDown(mbRight, message, false); return true;
    case win::WM_MBUTTONDOWN: MouseButtonDown(mbMiddle, message, false); return true;
    case win::WM_LBUTTONDBLCLK: MouseButtonDown(mbLeft, message, true); return true;
    case win::WM_RBUTTONDBLCLK: MouseButtonDown(mbRight, message, true); return true;
    case win::WM_MBUTTONDBLCLK: MouseButtonDown(mbMiddle, message, true); return true;
    case win::WM_LBUTTONUP: MouseButtonUp(mbLeft, message); return true;
    case win::WM_RBUTTONUP: MouseButtonUp(mbRight, message); return true;
    case win::WM_MBUTTONUP: MouseButtonUp(mbMiddle, message); return true;
    case win::WM_MOUSEMOVE:
      MouseMove(KeysToShiftState(message.WParam), win::GET_X_LPARAM(message.LParam),
                win::GET_Y_LPARAM(message.LParam));
      return true;
    case win::WM_MOUSEWHEEL: {
      // WParam: keys in the low word, the signed delta in the high word; LParam: screen point.
      TPoint p = ScreenToClient({win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)});
      // The cast brings back the sign: a high word of 0xFF88 is 65416 unsigned but -120 as
      // int16_t.
      auto delta = static_cast<int16_t>(win::HIWORD(message.WParam));
      // Only the low word holds key flags, so the delta is cut off before the conversion.
      message.Result = DoMouseWheel(KeysToShiftState(win::LOWORD(message.WParam)), delta, p.X, p.Y) ? 1 : 0;
      return true;
    }
    default:
      return false;
  }
}

void TControl::MouseButtonDown(TMouseButton button, TMessage& message, bool doubleClick) {
  TShiftState shift = KeysToShiftState(message.WParam);
  // A double-click press does not set clickPending_, so its release makes no second click: press,
  // release, double press, release gives one Click and one DblClick.
  if (doubleClick) {
    shift.Include(ssDouble);
    // Only the left button's second press is a double click; the others' are presses marked double.
    if (button == mbLeft && controlStyle_.Contains(csDoubleClicks)) DblClick();
  } else if (button == mbLeft && controlStyle_.Contains(csClickEvents)) {
    clickPending_ = true;
  }
  MouseDown(button, shift, win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam));
}

void TControl::MouseButtonUp(TMouseButton button, TMessage& message) {
  int x = win::GET_X_LPARAM(message.LParam), y = win::GET_Y_LPARAM(message.LParam);
  bool click = button == mbLeft && clickPending_;
  // Cleared before Click runs and also when the release lies outside, so an old press cannot turn
  // a later release into a click.
  if (button == mbLeft) clickPending_ = false;
  // The click counts only when the button goes up over the control.
  TRect r = ClientRect();
  // Right and Bottom are exclusive: with a client width of 75, x = 74 clicks and x = 75 does not.
  // Click comes before MouseUp, so OnClick runs ahead of OnMouseUp.
  if (click && x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) Click();
  MouseUp(button, KeysToShiftState(message.WParam), x, y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// handled starts false, so a missing handler, or one that leaves it alone, reports the wheel as
// not handled.
bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, int x, int y) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, x, y, handled);
  return handled;
}

}  // namespace vcl
