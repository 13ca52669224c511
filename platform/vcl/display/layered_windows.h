#pragma once
// The layered windows (vcl/controls/layered_window.h: a form's drop shadow) on the X server: each visible
// one an override-redirect window at its place, stacked directly below the window it lies under, that
// shows its translucent picture laid over what the windows beneath it show there, and lets the pointer
// through to them. X gives no translucency without a compositing manager, so the back end composes the
// screen itself: the picture is laid anew when it changes, moves or the windows beneath were painted.

#include <functional>
#include <map>

#include "vcl/display/x_connection.h"
#include "vcl/graphics/geometry.h"
#include "vcl/graphics/surface.h"
#include "win/types.h"

namespace vcl::display {

class LayeredWindows {
public:
  // The screen's picture of `area` (screen coordinates) as the windows below `window` show it.
  using Beneath = std::function<Surface(win::HWND window, const TRect& area)>;
  // The X window of the nearest window above `window` that has one; 0 when none.
  using AboveOf = std::function<XId(win::HWND window)>;

  LayeredWindows(const XConnection& connection, Beneath beneath, AboveOf aboveOf);
  ~LayeredWindows();
  LayeredWindows(const LayeredWindows&) = delete;
  LayeredWindows& operator=(const LayeredWindows&) = delete;

  // Windows for the visible layered windows, none for the others; laid anew where they changed, all of
  // them when beneathChanged.
  void Follow(bool beneathChanged);
  // Puts the picture of the window back (exposed); false when the window is none of ours.
  bool Repaint(XId id);
  // The X window that shows the layered window; 0 while it has none.
  XId WindowOf(win::HWND window) const;

private:
  struct Shown {
    XId id = 0;
    TRect bounds{};
    unsigned version = 0;
    XId above = 0;
    bool mapped = false;
    Surface screen;  // the picture over what lies beneath, as put
  };
  XId Open(const TRect& bounds);
  void Stack(Shown& shown, XId above);
  void Hide(Shown& shown);
  XId TopAncestor(XId window) const;

  const XConnection& connection_;
  Beneath beneath_;
  AboveOf aboveOf_;
  std::map<win::HWND, Shown> shown_;
};

}  // namespace vcl::display
