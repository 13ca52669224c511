#pragma once
// Pointer events of a form's window as the input dispatcher's calls: buttons 1 to 3 pressed and released,
// 4 and 5 the wheel (a notch of 120 each, 4 away from the user), motion; a press of the button pressed last,
// near where it was and within the double-click time after it, is the second press of a double click.


union _XEvent;

namespace vcl {
class TCustomForm;
}

namespace vcl::display {

class MouseInput {
public:
  void Press(TCustomForm& form, const _XEvent& event);
  void Release(TCustomForm& form, const _XEvent& event);
  void Motion(TCustomForm& form, const _XEvent& event);
  // The pointer left the window: the control it was over is left too, unless one holds the mouse.
  void Leave(TCustomForm& form, const _XEvent& event);

private:
  bool SecondPress(const _XEvent& event) const;

  unsigned lastButton_ = 0;
  unsigned long lastWindow_ = 0;  // a second press in another window is no double click
  unsigned long lastTime_ = 0;
  int lastX_ = 0;
  int lastY_ = 0;
};

}  // namespace vcl::display
