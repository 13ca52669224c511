#include "vcl/display/mouse_input.h"

#include <cstdlib>

#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/display/key_codes.h"
#include "vcl/display/xlib.h"

namespace vcl::display {

namespace {

constexpr unsigned long kDoubleClickMs = 500;  // the system's default double-click time
constexpr int kDoubleClickSlop = 2;             // half the system's double-click rectangle
constexpr int kWheelNotch = 120;
constexpr unsigned kWheelUp = 4;
constexpr unsigned kWheelDown = 5;

// The point in the form's client area from the pointer's place on the screen and the form's bounds, so that a
// form that moves with the pointer (WM_SYSCOMMAND SC_MOVE) sees the pointer where its own bounds put it,
// before its window has followed.
TPoint FormPoint(const TCustomForm& form, int rootX, int rootY) { return {rootX - form.Left(), rootY - form.Top()}; }

bool ButtonOf(unsigned xButton, TMouseButton& button) {
  switch (xButton) {
    case Button1: button = mbLeft; return true;
    case Button2: button = mbMiddle; return true;
    case Button3: button = mbRight; return true;
    default: return false;
  }
}

}  // namespace

bool MouseInput::SecondPress(const XEvent& event) const {
  const XButtonEvent& press = event.xbutton;
  return press.button == lastButton_ && press.window == lastWindow_ && press.time - lastTime_ <= kDoubleClickMs &&
         std::abs(press.x - lastX_) <= kDoubleClickSlop && std::abs(press.y - lastY_) <= kDoubleClickSlop;
}

void MouseInput::Press(TCustomForm& form, const XEvent& event) {
  const XButtonEvent& press = event.xbutton;
  TShiftState shift = ShiftStateOf(press.state);
  TPoint at = FormPoint(form, press.x_root, press.y_root);
  if (press.button == kWheelUp || press.button == kWheelDown) {
    InputDispatcher().MouseWheel(form, at.X, at.Y, press.button == kWheelUp ? kWheelNotch : -kWheelNotch, shift);
    return;
  }
  TMouseButton button;
  if (!ButtonOf(press.button, button)) return;
  if (SecondPress(event)) {
    lastButton_ = 0;  // a third press starts anew
    InputDispatcher().MouseDoubleDown(form, at.X, at.Y, button, shift);
    return;
  }
  lastButton_ = press.button;
  lastWindow_ = press.window;
  lastTime_ = press.time;
  lastX_ = press.x;
  lastY_ = press.y;
  InputDispatcher().MouseDown(form, at.X, at.Y, button, shift);
}

void MouseInput::Release(TCustomForm& form, const XEvent& event) {
  const XButtonEvent& release = event.xbutton;
  TMouseButton button;
  if (!ButtonOf(release.button, button)) return;
  TPoint at = FormPoint(form, release.x_root, release.y_root);
  InputDispatcher().MouseUp(form, at.X, at.Y, button, ShiftStateOf(release.state));
}

void MouseInput::Motion(TCustomForm& form, const XEvent& event) {
  const XMotionEvent& motion = event.xmotion;
  TPoint at = FormPoint(form, motion.x_root, motion.y_root);
  InputDispatcher().MouseMove(form, at.X, at.Y, ShiftStateOf(motion.state));
}

void MouseInput::Leave(TCustomForm& form, const XEvent& event) {
  // With a button held the window keeps the pointer (X grabs it), as it does while a form moves with it.
  constexpr unsigned kButtonsHeld = Button1Mask | Button2Mask | Button3Mask;
  if ((event.xcrossing.state & kButtonsHeld) || InputDispatcher().Captured() || InputDispatcher().MovingForm()) {
    return;
  }
  InputDispatcher().MouseMove(form, -1, -1);
}

}  // namespace vcl::display
