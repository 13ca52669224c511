/*
 * Follows one process's windows on an X connection of its own and keeps them with the owner
 * window. Events drive it: a new window or a changed pid property goes through Consider, which
 * marks a match transient and adds it to made_, and the other steps ignore windows not in that
 * list. Place centres a listed window over the owner until Mapped puts it in unmanaged_, after
 * which its position is left alone. Focus goes through FocusChild whenever such a window appears
 * or closes, or the owner gains focus.
 */
#include "vcl/display/transient_child_windows.h"

#include <algorithm>

#include "vcl/display/work_area.h"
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
  // Xlib hands format 32 data over as an array of long, even where long is 64 bits, hence the cast
  // below. An absent property still returns Success, but with format 0, so pid stays -1.
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    pid = *reinterpret_cast<long*>(data);
  }
  if (data != nullptr) XFree(data);
  return pid;
}

// The window's place and size on the screen; empty when it is gone.
TRect ScreenBounds(Display* display, XId window) {
  Window root = None;
  Window child = None;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  // XGetGeometry gives x and y relative to the parent, which may be a manager's frame; the
  // translation replaces them with root coordinates.
  if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) ||
      !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) {
    return {};
  }
  return Bounds(x, y, static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

TPoint CentredOver(const TRect& owner, const TSize& size, const TRect& area) {
  const auto along = [](int ownerStart, int ownerLength, int length, int areaStart, int areaEnd) {
    // With an owner at 1000 of length 400, a window of 200 and an area of 0 to 1280, the centre
    // gives 1100 and the far edge limits it to 1080. The outer max wins for a window of 1400: -120
    // becomes 0.
    return std::max(areaStart, std::min(ownerStart + (ownerLength - length) / 2, areaEnd - length));
  };
  return {along(owner.Left, owner.Width(), size.cx, area.Left, area.Right),
          along(owner.Top, owner.Height(), size.cy, area.Top, area.Bottom)};
}

TransientChildWindows::TransientChildWindows(const std::string& displayName, XId owner)
    : connection_(displayName), owner_(owner) {
  Display* display = connection_.Get();
  pidAtom_ = XInternAtom(display, "_NET_WM_PID", False);
  XSelectInput(display, connection_.Root(), SubstructureNotifyMask);
  XSelectInput(display, owner_, FocusChangeMask);
  XFlush(display);
}

void TransientChildWindows::ReadEvents() {
  Display* display = connection_.Get();
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    // Map, unmap and configure come from the root: of its own windows alone, never of one a manager framed.
    switch (event.type) {
      case CreateNotify: {
        const XCreateWindowEvent& created = event.xcreatewindow;
        if (created.override_redirect) break;
        // The pid may come after the window: its changes are heard too.
        XSelectInput(display, created.window, PropertyChangeMask);
        // Consider comes first because Place ignores a window not yet in made_.
        Consider(created.window);
        Place(created.window, Bounds(created.x, created.y, created.width, created.height));
        break;
      }
      case PropertyNotify:
        if (event.xproperty.atom == pidAtom_) Consider(event.xproperty.window);
        break;
      case ConfigureNotify: {
        const XConfigureEvent& configured = event.xconfigure;
        Place(configured.window, Bounds(configured.x, configured.y, configured.width, configured.height));
        break;
      }
      case MapNotify: Mapped(event.xmap.window); break;
      case UnmapNotify:
        if (unmanaged_.erase(event.xunmap.window) > 0) FocusChild();
        break;
      case DestroyNotify:
        // A destroyed window's id can be used again by the server, so it must not stay listed.
        std::erase(made_, event.xdestroywindow.window);
        if (unmanaged_.erase(event.xdestroywindow.window) > 0) FocusChild();
        break;
      case FocusIn:
        // Focus changes caused by keyboard grabs, or reported only because the pointer is inside,
        // are passed over.
        if (event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyPointer) FocusChild();
        break;
    }
  }
  XFlush(display);
}

void TransientChildWindows::Consider(XId window) {
  // The test of child_ comes first: before Follow it is -1, the same value WindowPid returns for a
  // window without a pid, and such windows would match.
  if (child_ <= 0 || IsChilds(window) || WindowPid(connection_.Get(), window, pidAtom_) != child_) return;
  XSetTransientForHint(connection_.Get(), window, owner_);
  made_.push_back(window);
}

bool TransientChildWindows::IsChilds(XId window) const {
  return std::find(made_.begin(), made_.end(), window) != made_.end();
}

void TransientChildWindows::Place(XId window, const TRect& bounds) {
  if (!IsChilds(window) || unmanaged_.contains(window)) return;
  const TRect owner = ScreenBounds(connection_.Get(), owner_);
  if (owner.IsEmpty()) return;
  const TPoint place = CentredOver(owner, {bounds.Width(), bounds.Height()}, ReadWorkArea(connection_));
  // The move brings a ConfigureNotify back to this method; finding the window already in place
  // ends the exchange.
  if (place != TPoint{bounds.Left, bounds.Top}) XMoveWindow(connection_.Get(), window, place.X, place.Y);
}

// Shown by the root itself: no window manager will place or focus it.
void TransientChildWindows::Mapped(XId window) {
  if (!IsChilds(window)) return;
  // Placed before it joins unmanaged_, since Place skips windows in that set. This also centres a
  // window whose pid came after its creation.
  Place(window, ScreenBounds(connection_.Get(), window));
  unmanaged_.insert(window);
  FocusChild();
}

void TransientChildWindows::FocusChild() {
  Display* display = connection_.Get();
  for (auto window = made_.rbegin(); window != made_.rend(); ++window) {
    XWindowAttributes attributes{};
    // X refuses focus to a window that is not viewable, so hidden ones are skipped.
    if (!XGetWindowAttributes(display, *window, &attributes) || attributes.map_state != IsViewable) continue;
    XRaiseWindow(display, *window);
    XSetInputFocus(display, *window, RevertToParent, CurrentTime);
    return;
  }
}

}  // namespace vcl::display
