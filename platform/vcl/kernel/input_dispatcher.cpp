/*
 * Turns input given at a form's point into messages performed on controls. A mouse call first
 * offers the pointer to a form being moved, then to an open popup, and then picks the target by
 * capture or hit test; the wheel and the second press of a double click skip the first two steps.
 * Keys go to an open popup or else to the active control. The capture, hover and moving slots last
 * between calls and are changed through Watch, so that a control destroyed meanwhile is dropped
 * from them.
 */
#include "vcl/kernel/input_dispatcher.h"

#include "vcl/controls/form.h"
#include "vcl/controls/popup_window.h"
#include "vcl/kernel/screen.h"
#include "vcl/kernel/shift_state.h"
#include "vcl/kernel/virtual_keys.h"
#include "vcl/graphics/window_region.h"
#include "win/input_info.h"
#include "win/messages.h"

namespace vcl {

TInputDispatcher& InputDispatcher() {
  // Allocated once and not deleted, so no destructor runs at exit, when the controls it refers to
  // may already be gone.
  static TInputDispatcher* dispatcher = new TInputDispatcher();
  return *dispatcher;
}

namespace {

bool Contains(const TControl& c, int x, int y) {
  // The right and bottom edges are outside: a control at Left 10 with Width 20 covers x from 10 to
  // 29, so neighbours that touch never both claim a point.
  return x >= c.Left() && x < c.Left() + c.Width() && y >= c.Top() && y < c.Top() + c.Height();
}

// A form placed in the container's window (a view the host embeds by its window) at the point; the
// latest shown on top.
TControl* EmbeddedFormAt(const TWinControl& container, int x, int y) {
  if (!container.HandleAllocated()) return nullptr;
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    TCustomForm* form = Screen->Forms(i);
    // A form with a Parent is found among that parent's Controls instead; here only the window
    // handle ties the form to the container.
    if (form->Parent() || form->ParentWindow() != const_cast<TWinControl&>(container).Handle()) continue;
    if (form->Visible() && form->Enabled() && Contains(*form, x, y)) return form;
  }
  return nullptr;
}

// The child of container at the point (container's client coordinates): forms in its window lie above
// its windowed controls, which lie above the others; within each kind the last in z-order is on top.
// Outside the client area (on scroll bars) the container itself is hit.
TControl* ChildAt(const TWinControl& container, int x, int y) {
  if (!container.ClientRect().Contains({x, y})) return nullptr;
  if (TControl* form = EmbeddedFormAt(container, x, y)) return form;
  for (bool windowed : {true, false}) {
    for (int i = container.ControlCount() - 1; i >= 0; --i) {
      TControl* c = container.Controls(i);
      // The first pass takes windowed controls and the second the rest, so a label late in the
      // z-order still lies below an earlier windowed control.
      if ((dynamic_cast<TWinControl*>(c) != nullptr) != windowed) continue;
      if (!c->Visible() || !c->Enabled() || !Contains(*c, x, y)) continue;
      // The region is tested in the child's own coordinates. A point outside it falls through to
      // whatever lies behind the child.
      if (windowed && !InWindowRegion(static_cast<TWinControl&>(*c), x - c->Left(), y - c->Top())) continue;
      return c;
    }
  }
  return nullptr;
}

TPoint FormToControl(const TControl& control, const TCustomForm& form, int x, int y) {
  // Going by way of the screen works at any depth of nesting, and also for a form embedded by its
  // window, which has no Parent chain to add up.
  TPoint screen = form.ClientToScreen({x, y});
  return control.ScreenToClient(screen);
}

win::WPARAM ButtonKey(TMouseButton button) {
  return button == mbLeft ? MK_LBUTTON : button == mbRight ? MK_RBUTTON : MK_MBUTTON;
}

// WM_xBUTTONDBLCLK follows WM_xBUTTONDOWN of its button.
constexpr unsigned kDoubleClickOffset = 2;

unsigned ButtonMessage(TMouseButton button, bool down) {
  if (button == mbLeft) return down ? win::WM_LBUTTONDOWN : win::WM_LBUTTONUP;
  return button == mbRight ? (down ? win::WM_RBUTTONDOWN : win::WM_RBUTTONUP)
                           : (down ? win::WM_MBUTTONDOWN : win::WM_MBUTTONUP);
}

// Mouse input over an open popup window that takes it (a menu) goes to the window, not the form.
bool ToPopup(TCustomForm& form, unsigned msg, int x, int y) {
  // When this returns true the caller stops before SendMouse, so the input is noted for the idle
  // time here.
  if (!RoutePopupMouse(msg, form.ClientToScreen({x, y}))) return false;
  win::NoteUserInput();
  return true;
}

}  // namespace

// Goes down one container at a time, turning the point into the child's coordinates at each step.
// With a panel at (10, 20) holding a button at (5, 5), form point (18, 30) becomes (8, 10) in the
// panel and (3, 5) in the button. It ends at a control that is not windowed or has no child there;
// null means that the point is outside the form's own region.
TControl* TInputDispatcher::ControlAt(TCustomForm& form, int x, int y) {
  if (!InWindowRegion(form, x, y)) return nullptr;
  TControl* hit = &form;
  while (auto* container = dynamic_cast<TWinControl*>(hit)) {
    TControl* child = ChildAt(*container, x, y);
    if (!child) break;
    x -= child->Left();
    y -= child->Top();
    hit = child;
  }
  return hit;
}

TControl* TInputDispatcher::MouseTarget(TCustomForm& form, int x, int y) const {
  // A capture counts only for input on the form that holds the captured control; other forms go by
  // the hit test.
  if (capture_ && capture_->ParentForm() == &form) return capture_;
  return ControlAt(form, x, y);
}

void TInputDispatcher::SendMouse(TControl& target, TCustomForm& form, unsigned msg, int x, int y,
                                 uintptr_t keys) {
  win::NoteUserInput();
  TPoint p = FormToControl(target, form, x, y);
  // Each coordinate travels as 16 bits. A captured control can get points outside itself, so x =
  // -5 is sent as 0xFFFB and has to be read back as signed.
  target.Perform(msg, keys, win::MAKELPARAM(static_cast<win::WORD>(p.X), static_cast<win::WORD>(p.Y)));
}

void TInputDispatcher::Watch(TControl*& slot, TControl* control) {
  if (slot == control) return;
  TControl* old = slot;
  slot = control;
  // The slot already holds its new value here, so old is compared with what all three slots now
  // hold. If a button is both captured and hovered, letting go of the capture keeps the
  // notification that hover_ still needs.
  if (old && old != capture_ && old != hover_ && old != moving_) old->RemoveFreeNotification(this);
  if (control) control->FreeNotification(this);
}

void TInputDispatcher::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  // One control may sit in several slots, so each is tested on its own.
  if (component == capture_) capture_ = nullptr;
  if (component == hover_) hover_ = nullptr;
  if (component == moving_) moving_ = nullptr;
}

void TInputDispatcher::BeginFormMove(TCustomForm& form) {
  Watch(moving_, &form);
  win::POINT pointer;
  win::GetCursorPos(&pointer);
  grip_ = {pointer.x - form.Left(), pointer.y - form.Top()};
}

// The cast holds because BeginFormMove, which takes a TCustomForm, is the one place that puts a
// control in moving_.
TCustomForm* TInputDispatcher::MovingForm() const { return static_cast<TCustomForm*>(moving_); }

bool TInputDispatcher::FollowPointer(TPoint screen) {
  // The position is noted even when no form is moving, which is why the mouse calls run this
  // before anything else.
  win::NoteCursorPos({screen.X, screen.Y});
  if (!moving_) return false;
  win::NoteUserInput();
  // If the pointer was at (130, 90) on a form at (100, 50), the grip is (30, 40); a pointer at
  // (200, 150) then puts the form at (170, 110).
  moving_->SetBounds(screen.X - grip_.X, screen.Y - grip_.Y, moving_->Width(), moving_->Height());
  return true;
}

void TInputDispatcher::TrackHover(TControl* control) {
  if (control == hover_) return;
  TControl* old = hover_;
  // The slot changes before the messages go out, so handlers see the new hover. A leave handler
  // may destroy the new control, which clears hover_; hence the second test reads the slot and not
  // the argument.
  Watch(hover_, control);
  if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
  if (hover_) hover_->Perform(CM_MOUSEENTER, 0, 0);
}

void TInputDispatcher::MouseMove(TCustomForm& form, int x, int y, TShiftState shift) {
  if (FollowPointer(form.ClientToScreen({x, y}))) return;
  if (ToPopup(form, win::WM_MOUSEMOVE, x, y)) return;
  // The hover stays put while a control has the mouse, so controls passed over during a drag get
  // no enter or leave.
  if (!capture_) TrackHover(ControlAt(form, x, y));
  if (TControl* target = MouseTarget(form, x, y)) {
    SendMouse(*target, form, win::WM_MOUSEMOVE, x, y, ShiftStateToKeys(shift));
  }
}

void TInputDispatcher::MouseDown(TCustomForm& form, int x, int y, TMouseButton button, TShiftState shift) {
  if (FollowPointer(form.ClientToScreen({x, y}))) return;
  if (ToPopup(form, ButtonMessage(button, true), x, y)) return;
  // A press goes by the hit test even if a capture is still set. Popups are told of the press
  // before the null check, so a press that hits nothing reaches them too.
  TControl* target = ControlAt(form, x, y);
  CancelPopupWindows(target);
  if (!target) return;
  // A form that answers MA_NOACTIVATE(ANDEAT) is clicked without taking activation or focus.
  win::LRESULT activation = form.Perform(win::WM_MOUSEACTIVATE, 0, 0);
  if (activation != win::MA_NOACTIVATE && activation != win::MA_NOACTIVATEANDEAT) {
    Screen->SetActiveForm(&form);
    auto* windowed = dynamic_cast<TWinControl*>(target);
    // A press on the form itself, or on a control without a window or tab stop, leaves the focus
    // where it was.
    if (windowed && windowed != &form && windowed->TabStop() && windowed->CanFocus()) windowed->SetFocus();
  }
  // The two "eat" answers drop the press itself: no button message is sent and no capture begins.
  if (activation == win::MA_ACTIVATEANDEAT || activation == win::MA_NOACTIVATEANDEAT) return;
  // Captured before the message is sent, so that the handler can release the capture again.
  if (target->ControlStyle().Contains(csCaptureMouse)) Watch(capture_, target);
  SendMouse(*target, form, ButtonMessage(button, true), x, y, ShiftStateToKeys(shift) | ButtonKey(button));
}

void TInputDispatcher::MouseUp(TCustomForm& form, int x, int y, TMouseButton button, TShiftState shift) {
  if (FollowPointer(form.ClientToScreen({x, y}))) {
    if (button == mbLeft) Watch(moving_, nullptr);
    return;
  }
  // Looked up before the capture is dropped; otherwise a release outside the pressed control would
  // miss it.
  TControl* target = MouseTarget(form, x, y);
  Watch(capture_, nullptr);
  if (ToPopup(form, ButtonMessage(button, false), x, y)) return;
  if (!target) return;
  SendMouse(*target, form, ButtonMessage(button, false), x, y, ShiftStateToKeys(shift));
  if (button == mbRight) {
    TPoint screen = form.ClientToScreen({x, y});
    target->Perform(win::WM_CONTEXTMENU, 0,
                    win::MAKELPARAM(static_cast<win::WORD>(screen.X), static_cast<win::WORD>(screen.Y)));
  }
}

void TInputDispatcher::Click(TCustomForm& form, int x, int y, TShiftState shift) {
  MouseMove(form, x, y, shift);
  MouseDown(form, x, y, mbLeft, shift);
  MouseUp(form, x, y, mbLeft, shift);
}

void TInputDispatcher::RightClick(TCustomForm& form, int x, int y, TShiftState shift) {
  MouseMove(form, x, y, shift);
  MouseDown(form, x, y, mbRight, shift);
  MouseUp(form, x, y, mbRight, shift);
}

void TInputDispatcher::MouseDoubleDown(TCustomForm& form, int x, int y, TMouseButton button, TShiftState shift) {
  if (TControl* target = ControlAt(form, x, y)) {
    SendMouse(*target, form, ButtonMessage(button, true) + kDoubleClickOffset, x, y,
              ShiftStateToKeys(shift) | ButtonKey(button));
  }
}

void TInputDispatcher::DblClick(TCustomForm& form, int x, int y) {
  Click(form, x, y);
  MouseDoubleDown(form, x, y);
  MouseUp(form, x, y);
}

void TInputDispatcher::MouseWheel(TCustomForm& form, int x, int y, int delta, TShiftState shift) {
  TControl* target = MouseTarget(form, x, y);
  win::NoteUserInput();
  TPoint screen = form.ClientToScreen({x, y});
  // The delta takes the high word, so -120 travels as 0xFF88. Unlike the button messages, the
  // wheel carries screen coordinates, so the same lParam serves every parent.
  auto wParam = win::MAKEWPARAM(static_cast<win::WORD>(ShiftStateToKeys(shift)), static_cast<win::WORD>(delta));
  auto lParam = win::MAKELPARAM(static_cast<win::WORD>(screen.X), static_cast<win::WORD>(screen.Y));
  // Unhandled, the wheel goes on to the parent.
  for (TControl* c = target; c; c = c->Parent()) {
    if (c->Perform(win::WM_MOUSEWHEEL, wParam, lParam) != 0) break;
  }
}

void TInputDispatcher::ClickControl(TControl& control) {
  TCustomForm* form = control.ParentForm();
  if (!form) throw EInvalidOperation("Control " + control.Name() + " is not on a form");
  // Halves are rounded down: a 75 by 25 control is clicked at (37, 12). The click takes the normal
  // hit test, so a child lying at the centre gets it instead.
  TPoint screen = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
  TPoint p = form->ScreenToClient(screen);
  Click(*form, p.X, p.Y);
}

namespace {

TWinControl& KeyTarget(TCustomForm& form) {
  TWinControl* active = form.ActiveControl();
  return active ? *active : form;
}

void SendKey(TCustomForm& form, unsigned msg, uintptr_t key, TShiftState shift) {
  win::NoteUserInput();
  if (RoutePopupKey(msg, key)) return;  // an open menu takes the keys
  // The message carries no shift keys, so they are set as keyboard state just for the time of the
  // call.
  SetKeyboardShiftState(shift);
  KeyTarget(form).Perform(msg, key, 0);
  SetKeyboardShiftState({});
}

}  // namespace

void TInputDispatcher::KeyDown(TCustomForm& form, uint16_t key, TShiftState shift) {
  SendKey(form, win::WM_KEYDOWN, key, shift);
}

void TInputDispatcher::KeyPress(TCustomForm& form, char32_t key) { SendKey(form, win::WM_CHAR, key, {}); }

void TInputDispatcher::KeyUp(TCustomForm& form, uint16_t key, TShiftState shift) {
  SendKey(form, win::WM_KEYUP, key, shift);
}

void TInputDispatcher::Key(TCustomForm& form, uint16_t key, TShiftState shift) {
  // A stroke that an open menu takes is all its own, even when the menu closes on its way down.
  if (RoutePopupKey(win::WM_KEYDOWN, key)) {
    win::NoteUserInput();
    return;
  }
  KeyDown(form, key, shift);
  bool letter = key >= 'A' && key <= 'Z';
  bool character = letter || (key >= '0' && key <= '9') || key == win::VK_SPACE || key == win::VK_RETURN ||
                   key == win::VK_BACK || key == win::VK_ESCAPE;
  // Letter keys are capitals: 'A' gives 'a' unless Shift is down.
  char32_t ch = letter && !shift.Contains(ssShift) ? static_cast<char32_t>(key - 'A' + 'a') : key;
  if (character && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) KeyPress(form, ch);
  // Return, Backspace, Escape and Space are not above VK_SPACE, so with Alt they give neither a
  // character nor a dialog character.
  if (character && shift.Contains(ssAlt) && !shift.Contains(ssCtrl) && key > win::VK_SPACE) {
    win::NoteUserInput();
    form.Perform(CM_DIALOGCHAR, ch, 0);
  }
  KeyUp(form, key, shift);
  if (key == VK_APPS || (key == VK_F10 && shift.Contains(ssShift))) {
    // Both words 0xFFFF read as (-1, -1), the mark of a menu asked for by key.
    KeyTarget(form).Perform(win::WM_CONTEXTMENU, 0, win::MAKELPARAM(0xFFFF, 0xFFFF));
  }
}

}  // namespace vcl
