#pragma once
// The desktop's input method (XIM): one input context per window, its pre-edit and status drawn by the
// method itself (XIMPreeditNothing | XIMStatusNothing), so that the Chinese a pinyin method commits arrives
// as the UTF-8 text of a key press, and plain keys give their text the same way. With no method server
// running, Xlib's built-in method serves; should even that not open, keys are looked up without a context
// (Latin-1 and Unicode keysyms).

#include <map>
#include <optional>
#include <string>

#include "vcl/display/x_connection.h"
#include "vcl/graphics/geometry.h"

union _XEvent;
struct _XIM;
struct _XIC;

namespace vcl::display {

struct KeyLookup {
  std::string text;  // UTF-8, empty when the key makes none
  XId keysym = 0;    // 0 when the input method sent text alone
};

class InputMethod {
public:
  explicit InputMethod(_XDisplay* display);
  ~InputMethod();
  InputMethod(const InputMethod&) = delete;
  InputMethod& operator=(const InputMethod&) = delete;

  bool Opened() const { return im_ != nullptr; }
  // The events the method needs of the window besides the back end's own.
  long AddWindow(XId window);
  void RemoveWindow(XId window);
  void SetFocus(XId window, bool focused);
  // True when the method took the event (a key of a composition in progress): it is not the program's.
  static bool Filter(_XEvent& event);
  KeyLookup LookUp(_XEvent& keyPress);
  // The caret's foot in the window: the method shows its candidates there (XNSpotLocation).
  void SetSpot(XId window, TPoint spot);
  // What the window's context holds as the spot; none without a context or a spot.
  std::optional<TPoint> SpotOf(XId window) const;

private:
  _XDisplay* display_;
  _XIM* im_ = nullptr;
  std::map<XId, _XIC*> contexts_;
};

}  // namespace vcl::display
