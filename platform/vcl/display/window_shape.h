#pragma once
// The shape of a form's window: where the form has a window region (win::SetWindowRgn: a drop-down's
// rounded corners), its X window exists only inside it, through the X server's shape extension, so that
// outside it the screen shows what lies below, as the headless pictures show the form below there, and
// the pointer there reaches that window too.

#include <vector>

#include "vcl/display/x_connection.h"
#include "vcl/graphics/geometry.h"

namespace vcl {
class TWinControl;
}

namespace vcl::display {

class WindowShape {
public:
  WindowShape(const XConnection& connection, XId window);

  // Shapes the window as control's region now is over width x height pixels; whole when it has none.
  // Only a change reaches the server.
  void Follow(TWinControl& control, int width, int height);

private:
  const XConnection& connection_;
  XId window_;
  std::vector<TRect> rectangles_;  // where the window exists; empty while it is whole
};

}  // namespace vcl::display
