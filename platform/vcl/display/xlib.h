#pragma once
// Xlib for the display back end. Xlib names event types by macros (KeyPress, KeyRelease) that are also
// names of the UI library's methods: they become constants here and the macros go, so that a file may
// include this header and the UI library's in any order.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

namespace vcl::display {

constexpr int kKeyPressEvent = KeyPress;
constexpr int kKeyReleaseEvent = KeyRelease;

}  // namespace vcl::display

#undef KeyPress
#undef KeyRelease
