#pragma once
// The part of the screen the desktop leaves to windows (its panels and docks excluded), as the window
// manager names it in _NET_WORKAREA for the current desktop; the whole screen without a window manager.
// The platform's screen reports it, so that a form maximised or placed by the work area keeps off the
// panels.

#include "vcl/display/x_connection.h"
#include "vcl/graphics/geometry.h"

namespace vcl::display {

TRect ReadWorkArea(const XConnection& connection);
// Tells the platform's screen the X screen's size and its work area now.
void ReportScreen(const XConnection& connection);

}  // namespace vcl::display
