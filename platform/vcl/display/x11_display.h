#pragma once
// The X11 display back end. While an X11Display lives on the UI thread, every top-level form shown is a
// window of the X server, and the server's input reaches the forms through the input dispatcher:
//
// - Events reach the forms through the message loop. A watcher thread announces input waiting on the
//   connection with a message to a hidden window of the UI thread; whichever loop runs (Application->Run,
//   a modal form's loop, ProcessMessages) dispatches it, and the window reads the X events then. Timers and
//   posted messages run as ever meanwhile.
// - The windows follow the forms: at each such message, and at a short timer for changes made by anything
//   else, forms shown get a window (a dialog's belongs to the window it was shown over), forms hidden lose
//   it, moved, resized and retitled ones carry that over, the active form takes the input focus, and a form
//   that has changed (or had input) is rendered by the headless renderer and its picture put in the window.
// - The window manager's close is the form's close; a form moved or resized by the user takes the new
//   bounds; input to a form disabled by a modal one is dropped and raises the modal one.
// - Keys go through the desktop's input method, told where the caret is so that its candidates show there;
//   the caret blinks. The clipboard is shared with the desktop's.
// - Open popups (menus, drop-down lists, hints) have windows of their own above the forms
//   (popup_windows.h), not cut at their form's edge.
// - The open and save dialogs show the desktop's file chooser (file_chooser.h).
//
// The headless back end stays the default: without an X11Display nothing of this runs.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "vcl/display/x_connection.h"
#include "vcl/graphics/geometry.h"
#include "vcl/graphics/surface.h"
#include "win/types.h"

union _XEvent;

namespace vcl {
class TComponent;
class TCustomForm;
class TPopupWindow;
}  // namespace vcl

namespace vcl::display {

class CaretBlink;
struct CaretArea;
class CursorCache;
class EventWaker;
class FileChooser;
class FormWindow;
class InputMethod;
class KeyInput;
class LayeredWindows;
class MouseInput;
class PopupWindows;
class PumpWindow;
class SelectionBridge;

class X11Display {
public:
  // An empty name is the one $DISPLAY gives; rtl::Exception when the display cannot be opened. The screen
  // the platform reports becomes the X screen's size.
  explicit X11Display(const std::string& displayName = {});
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  // Reads the X events waiting and brings the windows in line with the forms. The message loop calls it;
  // a program need not. Once the connection is lost (the server ended), it ends the application instead
  // (Application->Terminate: modal forms end cancelled, Run returns) and touches the server no more.
  void Pump();
  // The X server closed the connection or was killed: the session has ended.
  bool ConnectionLost() const;
  // The X window that shows form; 0 while it has none.
  XId WindowOf(const TCustomForm& form) const;
  // The X window form shows in: its own, or that of the form it is embedded in; 0 while there is none.
  XId ShowingWindowOf(const TCustomForm& form) const;
  _XDisplay* Connection() const;
  // The X window that shows an open popup (a menu, a drop-down list, a hint); 0 while it has none.
  XId WindowOf(const TPopupWindow& popup) const;
  // The X window that shows a visible layered window (a form's drop shadow); 0 while it has none.
  XId WindowOfLayered(win::HWND window) const;
  // Where the window's input method context was told the caret is; none before it was told.
  std::optional<TPoint> InputSpotOf(XId window) const;

private:
  class FormWatcher;

  void ReadEvents();
  void Dispatch(_XEvent& event);
  void DispatchToWindow(FormWindow& window, _XEvent& event);
  void DispatchInput(FormWindow& window, _XEvent& event);
  TCustomForm& KeyForm(TCustomForm& form) const;
  void PressedAt(TCustomForm& form, int x, int y);
  void DispatchToPopup(_XEvent& event);
  void FollowForms();
  void FollowActiveForm();
  void RepaintChanged();
  std::set<TCustomForm*> FormsWithEmbeddedChanges();
  void Focused(FormWindow& window, const _XEvent& event);
  void RequestFocus(FormWindow& window);
  void TakeFocusWhenViewable(FormWindow& window);
  void Closed(FormWindow& window, const _XEvent& event);
  void Configured(FormWindow& window, const _XEvent& event);
  void ShowCursor(FormWindow& window);
  void FollowCaret();
  Surface ScreenBeneath(win::HWND window, const TRect& area) const;
  XId WindowAbove(win::HWND window) const;
  FormWindow* ShownWindowOfHandle(win::HWND handle) const;
  void CaretTurned(const CaretArea& caret);
  FormWindow& WindowFor(TCustomForm& form);
  FormWindow* Find(XId id) const;
  FormWindow* ShownWindowOf(const TCustomForm* form) const;
  XId OwnerWindowOf(TCustomForm& form) const;
  // A form being freed is already no TCustomForm: it is matched by its address as a component.
  void Forget(const TComponent* form);

  std::unique_ptr<XConnection> connection_;
  std::unique_ptr<InputMethod> inputMethod_;
  std::unique_ptr<CursorCache> cursors_;
  XId leader_ = 0;  // unmapped: owns the selection
  std::unique_ptr<SelectionBridge> selection_;
  std::unique_ptr<PopupWindows> popups_;
  std::unique_ptr<LayeredWindows> layered_;
  std::unique_ptr<MouseInput> mouse_;
  std::unique_ptr<KeyInput> keys_;
  std::unique_ptr<FormWatcher> watcher_;
  std::map<TCustomForm*, std::unique_ptr<FormWindow>> windows_;
  std::unique_ptr<PumpWindow> pump_;
  std::unique_ptr<EventWaker> waker_;
  std::unique_ptr<CaretBlink> blink_;
  std::unique_ptr<FileChooser> chooser_;
  TCustomForm* activeSeen_ = nullptr;    // the active form the windows last followed
  TCustomForm* focusPending_ = nullptr;  // to take the focus once its window is viewable
  unsigned long focusSerial_ = 0;        // the request that gave the focus last
  TCustomForm* hadInput_ = nullptr;      // to be painted anew: its input may have changed it
  TCustomForm* keyForm_ = nullptr;       // the form whose focused control a press chose for the keys
  // The forms embedded in others' windows, each with its flag set by its WM_PAINT.
  std::map<TCustomForm*, std::shared_ptr<bool>> embeddedAsked_;
  XId spotWindow_ = 0;                   // where the input method was last told the caret is
  TPoint spot_{};
  bool endAsked_ = false;                // the application was told to end: the connection is lost
};

}  // namespace vcl::display
