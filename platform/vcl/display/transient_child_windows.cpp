#include "vcl/display/transient_child_windows.h"

#include "vcl/display/xlib.h"

namespace vcl::display {

namespace {

// The window's _NET_WM_PID; -1 while it has none.
long WindowPid(Display* display, XId window, XId pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    pid = *reinterpret_cast<long*>(data);
  }
  if (data != nullptr) XFree(data);
  return pid;
}

}  // namespace

TransientChildWindows::TransientChildWindows(const std::string& displayName, XId owner)
    : connection_(displayName), owner_(owner) {
  Display* display = connection_.Get();
  pidAtom_ = XInternAtom(display, "_NET_WM_PID", False);
  XSelectInput(display, connection_.Root(), SubstructureNotifyMask);
  XFlush(display);
}

void TransientChildWindows::ReadEvents() {
  Display* display = connection_.Get();
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
      // The pid may come after the window: its changes are heard too.
      XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
      Consider(event.xcreatewindow.window);
    } else if (event.type == PropertyNotify && event.xproperty.atom == pidAtom_) {
      Consider(event.xproperty.window);
    }
  }
  XFlush(display);
}

void TransientChildWindows::Consider(XId window) {
  if (child_ <= 0 || made_.contains(window) || WindowPid(connection_.Get(), window, pidAtom_) != child_) return;
  XSetTransientForHint(connection_.Get(), window, owner_);
  made_.insert(window);
}

}  // namespace vcl::display
