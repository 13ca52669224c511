#pragma once
// The one way mouse and keyboard input enters the headless UI. Mouse input is given at a point of a form's
// client area and goes to the deepest visible, enabled control there whose window region (if it has one)
// holds the point (or to the control that holds the mouse between a button going down and up), as the
// control's mouse messages in its own coordinates;
// moving between controls raises their mouse-enter and mouse-leave. Input over an open menu goes to the
// menu, and its keys too while it is open. A press closes the popup windows open elsewhere
// (popup_window.h); a right-button release asks the control under it for its context menu, as
// the menu key (or Shift+F10) asks the focused control. Keys go to the form's focused control (the form
// first when its KeyPreview is on); Tab moves the focus; Alt with a character goes to the form's controls
// as a dialog character (accelerators). Every input counts as user input for the system's idle time.
// While a form is being moved with the pointer (BeginFormMove) the pointer's moves move the form and go
// to no control, until the left button goes up.

#include <cstdint>

#include "vcl/kernel/component.h"
#include "vcl/kernel/events.h"
#include "vcl/graphics/geometry.h"

namespace vcl {

class TControl;
class TCustomForm;

class TInputDispatcher : public TComponent {
public:
  TInputDispatcher() : TComponent(nullptr) {}

  void MouseDown(TCustomForm& form, int x, int y, TMouseButton button = mbLeft, TShiftState shift = {});
  void MouseMove(TCustomForm& form, int x, int y, TShiftState shift = {});
  void MouseUp(TCustomForm& form, int x, int y, TMouseButton button = mbLeft, TShiftState shift = {});
  // Move, down and up at the point.
  void Click(TCustomForm& form, int x, int y, TShiftState shift = {});
  // Move, right button down and up at the point.
  void RightClick(TCustomForm& form, int x, int y, TShiftState shift = {});
  // The second press of a double click, to the control under the pointer (the release is a MouseUp).
  void MouseDoubleDown(TCustomForm& form, int x, int y, TMouseButton button = mbLeft, TShiftState shift = {});
  // A click, then the second press as a double click, then its release.
  void DblClick(TCustomForm& form, int x, int y);
  // delta in multiples of 120, positive away from the user.
  void MouseWheel(TCustomForm& form, int x, int y, int delta, TShiftState shift = {});
  // A click at the centre of control, which must be on a form.
  void ClickControl(TControl& control);

  void KeyDown(TCustomForm& form, uint16_t key, TShiftState shift = {});
  void KeyPress(TCustomForm& form, char32_t key);
  void KeyUp(TCustomForm& form, uint16_t key, TShiftState shift = {});
  // Down, the character (for keys that make one), up.
  void Key(TCustomForm& form, uint16_t key, TShiftState shift = {});

  // The control holding the mouse lets it go: the next moves go to the control under the pointer.
  void ReleaseCapture() { Watch(capture_, nullptr); }
  // Moves form with the pointer until the left button is released, keeping the point where the pointer
  // last was under it, as WM_SYSCOMMAND SC_MOVE does with the mouse (the release itself goes to no control).
  void BeginFormMove(TCustomForm& form);
  TCustomForm* MovingForm() const;

  // The deepest visible, enabled control at the point of form's client area.
  static TControl* ControlAt(TCustomForm& form, int x, int y);
  TControl* Captured() const { return capture_; }
  TControl* Hovered() const { return hover_; }

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  TControl* MouseTarget(TCustomForm& form, int x, int y) const;
  void SendMouse(TControl& target, TCustomForm& form, unsigned msg, int x, int y, uintptr_t keys);
  void TrackHover(TControl* control);
  void Watch(TControl*& slot, TControl* control);
  // Notes the pointer at screen (win::GetCursorPos) and puts the moving form where its grip lies under the
  // pointer; true while one is moving.
  bool FollowPointer(TPoint screen);

  TControl* capture_ = nullptr;
  TControl* hover_ = nullptr;
  TControl* moving_ = nullptr;  // the form moving with the pointer
  // Where the pointer holds the moving form, in the form's coordinates. The form's place is worked out
  // from it anew at each move, never from its last place: a window manager's late notice of an older
  // place may have put the form back meanwhile.
  TPoint grip_{};
};

// The dispatcher of the UI thread.
TInputDispatcher& InputDispatcher();

}  // namespace vcl
