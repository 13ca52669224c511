// X11Display: the X events, each to the form whose window it concerns.
#include "vcl/controls/form.h"
#include "vcl/display/form_window.h"
#include "vcl/display/input_method.h"
#include "vcl/display/key_input.h"
#include "vcl/display/layered_windows.h"
#include "vcl/display/mouse_input.h"
#include "vcl/display/popup_windows.h"
#include "vcl/display/selection_bridge.h"
#include "vcl/display/work_area.h"
#include "vcl/display/x11_display.h"
#include "vcl/display/xlib.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/screen.h"
#include "win/messages.h"

namespace vcl::display {

namespace {

TRect AreaOf(const XExposeEvent& expose) {
  return {expose.x, expose.y, expose.x + expose.width, expose.y + expose.height};
}

bool IsInput(int type) {
  return type == kKeyPressEvent || type == kKeyReleaseEvent || type == ButtonPress || type == ButtonRelease ||
         type == MotionNotify || type == LeaveNotify;
}

}  // namespace

void X11Display::Dispatch(XEvent& event) {
  if (event.type == MappingNotify) {
    XRefreshKeyboardMapping(&event.xmapping);  // a new keyboard layout: keys look up anew
    return;
  }
  if (selection_->Handle(event)) return;
  if (event.type == PropertyNotify && event.xproperty.window == connection_->Root()) {
    const XAtoms& atoms = connection_->Atoms();
    if (event.xproperty.atom == atoms.netWorkArea || event.xproperty.atom == atoms.netCurrentDesktop) {
      ReportScreen(*connection_);
    }
    return;
  }
  if (FormWindow* window = Find(event.xany.window)) {
    DispatchToWindow(*window, event);
  } else {
    DispatchToPopup(event);
  }
}

// The pointer on a popup's window goes the way it goes where the popup lies over its form.
void X11Display::DispatchToPopup(XEvent& event) {
  if (event.type == Expose) {
    if (!popups_->Repaint(event.xany.window)) layered_->Repaint(event.xany.window);
    return;
  }
  TCustomForm* form = popups_->FormFor(event.xany.window);
  if (form == nullptr || !form->Enabled()) return;
  hadInput_ = form;  // also a move: the item under the pointer shows
  switch (event.type) {
    case ButtonPress: mouse_->Press(*form, event); return;
    case ButtonRelease: mouse_->Release(*form, event); return;
    case MotionNotify: mouse_->Motion(*form, event); return;
  }
}

void X11Display::DispatchToWindow(FormWindow& window, XEvent& event) {
  switch (event.type) {
    case Expose: window.PutBack(AreaOf(event.xexpose)); return;
    case ConfigureNotify: Configured(window, event); return;
    case MapNotify:
      window.SetViewable(true);
      TakeFocusWhenViewable(window);
      return;
    case UnmapNotify: window.SetViewable(false); return;
    case FocusIn:
      if (event.xfocus.detail != NotifyPointer) Focused(window, event);
      return;
    case FocusOut: inputMethod_->SetFocus(window.Id(), false); return;
    case ClientMessage: Closed(window, event); return;
    default:
      if (IsInput(event.type)) DispatchInput(window, event);
  }
}

// Input to a form that a modal one disabled goes nowhere; a press there raises the modal one.
void X11Display::DispatchInput(FormWindow& window, XEvent& event) {
  TCustomForm& form = window.Form();
  if (!form.Enabled()) {
    FormWindow* active = ShownWindowOf(Screen->ActiveForm());
    if (event.type == ButtonPress && active) RequestFocus(*active);
    return;
  }
  // Presses and keys may change what a form shows without it asking for paint (a menu opening over it).
  if (event.type != MotionNotify && event.type != LeaveNotify) hadInput_ = &form;
  switch (event.type) {
    case kKeyPressEvent: keys_->Press(KeyForm(form), event); return;
    case kKeyReleaseEvent: keys_->Release(KeyForm(form), event); return;
    case ButtonPress:
      PressedAt(form, event.xbutton.x, event.xbutton.y);
      mouse_->Press(form, event);
      return;
    case ButtonRelease: mouse_->Release(form, event); return;
    case MotionNotify:
      mouse_->Motion(form, event);
      break;
    case LeaveNotify:
      if (event.xcrossing.mode == NotifyNormal) mouse_->Leave(form, event);
      break;
  }
  if (FormWindow* still = ShownWindowOf(&form)) ShowCursor(*still);
}

void X11Display::Focused(FormWindow& window, const XEvent& event) {
  inputMethod_->SetFocus(window.Id(), true);
  Application->SetActive(true);
  // The focus came before the program activated another form, or gave the focus elsewhere since: the
  // program's choice stands (its window takes the focus next).
  bool programChoseSince = Screen->ActiveForm() != activeSeen_ || event.xfocus.serial < focusSerial_ ||
                           (focusPending_ && focusPending_ != &window.Form());
  if (programChoseSince) return;
  TCustomForm& form = window.Form();
  if (!form.Enabled() || !window.TakesFocus()) {
    // The owner of a modal form, or a form the pointer never activates (given the focus by a window
    // manager): the focus belongs to the active one.
    if (FormWindow* active = ShownWindowOf(Screen->ActiveForm()); active && active != &window) RequestFocus(*active);
    return;
  }
  if (Screen->ActiveForm() != &form) Screen->SetActiveForm(&form);
  activeSeen_ = &form;
  // Another program may have copied text while the focus was away.
  selection_->Fetch();
}

// The window manager's close button: the form's close, as the system's close message is.
void X11Display::Closed(FormWindow& window, const XEvent& event) {
  const XClientMessageEvent& message = event.xclient;
  const XAtoms& atoms = connection_->Atoms();
  if (message.message_type != atoms.wmProtocols || static_cast<XId>(message.data.l[0]) != atoms.wmDeleteWindow) {
    return;
  }
  if (window.Form().Enabled()) window.Form().Perform(win::WM_CLOSE, 0, 0);
}

// A real ConfigureNotify gives the place within the window manager's frame; a synthetic one, the screen's.
void X11Display::Configured(FormWindow& window, const XEvent& event) {
  const XConfigureEvent& configure = event.xconfigure;
  int x = configure.x;
  int y = configure.y;
  if (!configure.send_event) {
    Window child = None;
    XTranslateCoordinates(connection_->Get(), window.Id(), connection_->Root(), 0, 0, &x, &y, &child);
  }
  window.Configured({x, y, x + configure.width, y + configure.height});
}

}  // namespace vcl::display
