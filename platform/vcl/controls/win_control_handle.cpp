// TWinControl: its platform window, made on demand, and the messages that window receives.
#include "vcl/controls/form.h"
#include "vcl/controls/win_control.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"
#include "win/window_class.h"

namespace vcl {

// The procedure of every control's window: the control is kept in the window's user data.
win::LRESULT ControlWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  // CreateHandle passes the control as the creation parameter. Storing it at WM_NCCREATE lets the
  // messages that follow during creation reach the control; until then they go to DefWindowProc.
  if (msg == win::WM_NCCREATE) {
    auto* cs = reinterpret_cast<win::CREATESTRUCT*>(lParam);
    win::SetWindowLongPtr(hwnd, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(cs->lpCreateParams));
  }
  auto* control = reinterpret_cast<TWinControl*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
  if (!control) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  // The link is cut in both directions here, so a window destroyed from outside leaves handle_ at
  // 0 and Handle() makes a new one. The comparison keeps a handle_ that already names another
  // window.
  if (msg == win::WM_NCDESTROY) {
    win::SetWindowLongPtr(hwnd, win::GWLP_USERDATA, 0);
    if (control->handle_ == hwnd) control->handle_ = 0;
    return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
  if (control->handle_ == 0) control->handle_ = hwnd;  // messages sent while the window is being made
  TMessage message{msg, wParam, lParam, 0};
  control->MainWndProc(message);  // may free the control (a released form): leave it alone afterwards
  return message.Result;
}

namespace {

// Window classes are named after the control's class, so that a window can be found by it.
bool OurWindowClass(const std::string& name) {
  // True when the class uses ControlWindowProc, whether registered earlier or just now. False when
  // the name is taken by a class with another procedure, in which case CreateHandle has to hook
  // the window itself.
  win::WNDCLASS wc;
  if (win::GetClassInfo(0, name, &wc)) return wc.lpfnWndProc == &ControlWindowProc;
  wc = win::WNDCLASS{};
  wc.lpfnWndProc = &ControlWindowProc;
  wc.style = win::CS_DBLCLKS;
  wc.lpszClassName = name;
  return win::RegisterClass(wc) != 0 || win::GetClassInfo(0, name, &wc);
}

}  // namespace

win::HWND TWinControl::Handle() {
  if (!handle_) CreateHandle();
  return handle_;
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = Text();
  params.Style = win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN;
  // These styles are read once, at creation. SetVisible and SetEnabled update an existing window
  // later, but SetTabStop only sets the flag, so WS_TABSTOP changes with the next window.
  if (Visible()) params.Style |= win::WS_VISIBLE;
  if (!Enabled()) params.Style |= win::WS_DISABLED;
  if (tabStop_) params.Style |= win::WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  // Asking for the parent's Handle() makes its window if need be, and so those of all ancestors,
  // before this one.
  params.WndParent = parent_ ? parent_->Handle() : parentWindow_;
  // A child window cannot exist without a parent window, so a control that has none becomes a
  // popup.
  if (!params.WndParent) params.Style = (params.Style & ~win::WS_CHILD) | win::WS_POPUP;
  params.WinClassName = ClassName();
}

void TWinControl::CreateHandle() {
  TCreateParams params;
  CreateParams(params);
  bool ours = OurWindowClass(params.WinClassName);
  // Passing this as the last argument is what ControlWindowProc relies on to find the control.
  win::HWND hwnd = win::CreateWindowEx(params.ExStyle, params.WinClassName, params.Caption, params.Style, params.X,
                                       params.Y, params.Width, params.Height, params.WndParent, 0, 0, this);
  if (!hwnd) throw EInvalidOperation("Error creating window handle for " + ClassName());
  // For a class of our own, ControlWindowProc has already set this during creation; for another
  // class this is the first time.
  handle_ = hwnd;
  if (!ours) {
    // A class of that name belongs to someone else: take the window over once it exists.
    win::SetWindowLongPtr(hwnd, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
    // Follows the user data, so that the first message to arrive at ControlWindowProc already
    // finds its control.
    win::SetWindowLongPtr(hwnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&ControlWindowProc));
  }
}

void TWinControl::DestroyHandle() {
  // Kept in a local, as handle_ may be cleared before DestroyWindow is called or while it runs.
  win::HWND hwnd = handle_;
  if (!hwnd) return;
  if (ComponentState().Contains(csDestroying)) {
    // No message may reach a control that is half gone.
    win::SetWindowLongPtr(hwnd, win::GWLP_USERDATA, 0);
    handle_ = 0;
  }
  // Outside destruction the control still gets the messages of the closing window, up to the
  // WM_NCDESTROY that clears handle_.
  win::DestroyWindow(hwnd);
  handle_ = 0;
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  // CreateHandle calls CreateParams again, so the new window takes up the current caption, bounds
  // and styles, including those an existing window does not follow.
  DestroyHandle();
  CreateHandle();
}

void TWinControl::SetParentWindow(win::HWND window) {
  if (parent_ || window == parentWindow_) return;
  // A window is moved only from one parent window to another. Going from or to none would need the
  // other of WS_CHILD and WS_POPUP, so the window is destroyed and made anew when Handle() is next
  // asked for.
  if (handle_ && parentWindow_ && window) {
    parentWindow_ = window;
    win::SetParent(handle_, window);
  } else {
    DestroyHandle();
    parentWindow_ = window;
  }
}

TPoint TWinControl::ClientOrigin() const {
  if (!parent_ && parentWindow_) {
    // Left and Top are relative to the client area of the foreign window, which ClientToScreen
    // turns into screen coordinates.
    win::POINT p{Left(), Top()};
    win::ClientToScreen(parentWindow_, &p);
    return {p.x, p.y};
  }
  return TControl::ClientOrigin();
}

void TWinControl::BoundsChanged(bool sizeChanged) {
  if (handle_) {
    win::SetWindowPos(handle_, 0, Left(), Top(), Width(), Height(),
                      win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  }
  // Moving alone needs no new layout, as the children are placed relative to this control.
  if (sizeChanged) Realign();
  TControl::BoundsChanged(sizeChanged);
}

void TWinControl::SetVisible(bool visible) {
  TControl::SetVisible(visible);
  ApplyShowState();
}

void TWinControl::ApplyShowState() {
  if (!handle_) return;
  // The window's own style is compared, so ShowWindow is called only for a real change.
  bool shown = win::GetWindowLongPtr(handle_, win::GWL_STYLE) & win::WS_VISIBLE;
  if (shown != Visible()) win::ShowWindow(handle_, Visible() ? win::SW_SHOW : win::SW_HIDE);
}

void TWinControl::SetEnabled(bool enabled) {
  TControl::SetEnabled(enabled);
  if (handle_) win::EnableWindow(handle_, enabled);
}

void TWinControl::SetText(const std::string& text) {
  TControl::SetText(text);
  // The comparison spares the window a WM_SETTEXT for text it already has.
  if (handle_ && win::GetWindowText(handle_) != text) win::SetWindowText(handle_, text);
}

void TWinControl::BringToFront() {
  TControl::BringToFront();
  if (handle_) {
    // The flags make the window ignore the zero position and size, so only the z-order changes.
    win::SetWindowPos(handle_, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
  }
}

void TWinControl::SendToBack() {
  TControl::SendToBack();
  if (handle_) {
    win::SetWindowPos(handle_, win::HWND_BOTTOM, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
  }
}

void TWinControl::Invalidate() {
  TControl::Invalidate();
  // Only a control without a parent posts a paint message. paintPending_ holds back further ones
  // until HandlePaint clears it, so a run of invalidations leaves one message in the queue.
  if (!parent_ && handle_ && !paintPending_) {
    paintPending_ = true;
    win::PostMessage(handle_, win::WM_PAINT, 0, 0);
  }
}

void TWinControl::Update() {
  // Performed directly, without going through the message queue.
  if (NeedsPaint()) Perform(win::WM_PAINT, 0, 0);
}

void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case win::WM_KEYDOWN:
    case win::WM_CHAR:
    case win::WM_KEYUP: HandleKeyMessage(message); return;
    case win::WM_WINDOWPOSCHANGED: HandleWindowPosChanged(message); return;
    case win::WM_SETTEXT: HandleSetText(message); return;
    case win::WM_PAINT: HandlePaint(message); return;
    // The focus mark comes and goes with the focus.
    case CM_ENTER:
      Invalidate();
      DoEnter();
      return;
    case CM_EXIT:
      Invalidate();
      DoExit();
      return;
    case CM_DIALOGKEY:
    // A windowed child comes to this same case and passes the message on to its own children, so
    // it travels down the tree until one sets Result.
    case CM_DIALOGCHAR: Broadcast(message); return;
    case CM_COLORCHANGED: NotifyChildren(CM_PARENTCOLORCHANGED); return;
    case CM_FONTCHANGED: NotifyChildren(CM_PARENTFONTCHANGED); return;
    case CM_SHOWHINTCHANGED: NotifyChildren(CM_PARENTSHOWHINTCHANGED); return;
    default: TControl::WndProc(message);
  }
}

void TWinControl::DefaultHandler(TMessage& message) {
  // Handled here rather than in WndProc, as docking is the default action for the message.
  if (message.Msg == CM_DOCKCLIENT) {
    DockClient(message);
    return;
  }
  // Without a window the message ends here with Result as it was.
  if (handle_) message.Result = win::DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
}

void TWinControl::HandleWindowPosChanged(TMessage& message) {
  if (const auto* pos = reinterpret_cast<const win::WINDOWPOS*>(message.LParam)) {
    // Starts from the current bounds, since x and y, or cx and cy, count only when their flag is
    // absent.
    int left = Left(), top = Top(), width = Width(), height = Height();
    if (!(pos->flags & win::SWP_NOMOVE)) {
      left = pos->x;
      top = pos->y;
    }
    if (!(pos->flags & win::SWP_NOSIZE)) {
      width = pos->cx;
      height = pos->cy;
    }
    // Worked out before StoreBounds replaces the values it compares with.
    bool sizeChanged = width != Width() || height != Height();
    // BoundsChanged calls SetWindowPos, whose message comes back here; the result of StoreBounds
    // keeps the two from calling each other without end.
    if (StoreBounds(left, top, width, height)) BoundsChanged(sizeChanged);
  }
  DefaultHandler(message);
}

void TWinControl::HandleSetText(TMessage& message) {
  // Calls the base version on purpose: the override would read and set the window's text while
  // that text is still being set.
  if (const auto* text = reinterpret_cast<const char*>(message.LParam)) TControl::SetText(text);
  DefaultHandler(message);
}

void TWinControl::HandlePaint(TMessage&) {
  // Without a screen there is nothing to paint on: pixels are made by PaintTo when asked for.
  paintPending_ = false;
}

}  // namespace vcl
