#pragma once
// The picture of a top-level layered window, as the system's UpdateLayeredWindow takes it: a window that
// shows a premultiplied ARGB picture of its own, translucent over whatever lies beneath it (a form's drop
// shadow). The control hands its picture here; a display back end shows it where the window is, while the
// window is visible. The headless pictures of forms leave such windows out, as they leave out every window
// but the form's own.

#include <vector>

#include "vcl/graphics/surface.h"
#include "win/types.h"

namespace vcl {

struct LayeredPicture {
  win::HWND window = 0;
  const Surface* picture = nullptr;  // valid until the next update of any layered window
  unsigned version = 0;              // grows with each update of this window's picture
};

// Gives the window its picture, of the window's size (UI thread).
void UpdateLayeredWindow(win::HWND window, const Surface& picture);
// The windows that were given a picture and still exist, each with its latest one.
std::vector<LayeredPicture> LayeredWindows();

}  // namespace vcl
