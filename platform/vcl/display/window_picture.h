#pragma once
// Puts a part of an opaque picture into an X window through Xlib alone, pixel for pixel at the same place.
// Cairo's xlib surfaces are not used for it: cairo 1.16 loses a block of memory on every drawing that
// covers part of such a surface (an exposed strip, a blinking caret), so that a long session would grow.

#include "vcl/display/x_connection.h"
#include "vcl/graphics/geometry.h"

namespace vcl {
class Surface;
}

namespace vcl::display {

// The part `area` of picture (cut to it) goes to the same place in window, a window of the screen's
// default visual.
void PutPicture(const XConnection& connection, XId window, const Surface& picture, const TRect& area);

}  // namespace vcl::display
