#pragma once
// Where a top-level window lies on the screen with the frame a window manager put round it
// (_NET_FRAME_EXTENTS; no frame on a bare server), as a person sees it.

#include <cstring>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "vcl/graphics/geometry.h"

namespace vcl::display::testing {

// Left, right, top, bottom of the frame round the window; all 0 without one.
inline std::vector<long> FrameExtents(Display* x, Window window) {
  std::vector<long> extents(4, 0);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count == 4) {
    std::memcpy(extents.data(), data, 4 * sizeof(long));
  }
  if (data != nullptr) XFree(data);
  return extents;
}

inline TRect FramedBounds(Display* x, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(x, window, &attributes);
  int left = 0;
  int top = 0;
  Window child = None;
  XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &left, &top, &child);
  const std::vector<long> frame = FrameExtents(x, window);
  return {left - static_cast<int>(frame[0]), top - static_cast<int>(frame[2]),
          left + attributes.width + static_cast<int>(frame[1]), top + attributes.height + static_cast<int>(frame[3])};
}

}  // namespace vcl::display::testing
