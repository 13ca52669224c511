/*
 * Keeps an X window for each layered window that has been visible and shows in it the translucent
 * picture already blended over what lies below. Follow drives the work: it opens, moves, stacks,
 * draws, hides and drops windows until shown_ matches the current list. Repaint answers an
 * exposure from the stored blend without composing again. What lies beneath and which window lies
 * above come from the two callbacks.
 */
#include "vcl/display/layered_windows.h"

#include <set>

#include "vcl/controls/layered_window.h"
#include "vcl/display/window_picture.h"
#include "vcl/display/xlib.h"
#include "vcl/graphics/canvas.h"
#include "win/window.h"

// After xlib.h, which it needs.
#include <X11/extensions/shape.h>

namespace vcl::display {

namespace {

constexpr long kLayeredEvents = ExposureMask;

TRect WindowBounds(win::HWND window) {
  win::RECT r{};
  win::GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

LayeredWindows::LayeredWindows(const XConnection& connection, Beneath beneath, AboveOf aboveOf)
    : connection_(connection), beneath_(std::move(beneath)), aboveOf_(std::move(aboveOf)) {}

LayeredWindows::~LayeredWindows() {
  // On a lost connection there is nothing left to destroy through.
  if (connection_.Lost()) return;
  for (auto& [window, shown] : shown_) XDestroyWindow(connection_.Get(), shown.id);
}

void LayeredWindows::Follow(bool beneathChanged) {
  std::set<win::HWND> seen;
  for (const LayeredPicture& layered : vcl::LayeredWindows()) {
    seen.insert(layered.window);
    const TRect bounds = WindowBounds(layered.window);
    auto found = shown_.find(layered.window);
    if (!win::IsWindowVisible(layered.window) || bounds.IsEmpty() || layered.picture->Empty()) {
      // A hidden window keeps its entry and its X window for the next showing; both go when the
      // layered window leaves the list.
      if (found != shown_.end()) Hide(found->second);
      continue;
    }
    // A new entry already holds its bounds, so moved is false on this pass; the unset mapped flag
    // is what gets its first picture drawn.
    if (found == shown_.end()) found = shown_.emplace(layered.window, Shown{Open(bounds), bounds}).first;
    Shown& shown = found->second;
    const bool moved = bounds != shown.bounds;
    if (moved) {
      shown.bounds = bounds;
      XMoveResizeWindow(connection_.Get(), shown.id, bounds.Left, bounds.Top, static_cast<unsigned>(bounds.Width()),
                        static_cast<unsigned>(bounds.Height()));
    }
    // Read before Stack, which sets the flag. A window mapped just now must be drawn even when its
    // version and bounds are unchanged.
    const bool wasMapped = shown.mapped;
    Stack(shown, aboveOf_(layered.window));
    if (!moved && wasMapped && layered.version == shown.version && !beneathChanged) continue;
    shown.version = layered.version;
    // Each blend starts from a new picture of what lies beneath. Drawing over the stored one would
    // lay the translucent picture on twice.
    shown.screen = beneath_(layered.window, bounds);
    TCanvas(shown.screen).Draw(0, 0, *layered.picture);
    PutPicture(connection_, shown.id, shown.screen, shown.screen.BoundsRect());
  }
  for (auto entry = shown_.begin(); entry != shown_.end();) {
    if (seen.contains(entry->first)) {
      ++entry;
      continue;
    }
    XDestroyWindow(connection_.Get(), entry->second.id);
    entry = shown_.erase(entry);
  }
}

bool LayeredWindows::Repaint(XId id) {
  for (auto& [window, shown] : shown_) {
    if (shown.id != id) continue;
    if (!shown.screen.Empty()) PutPicture(connection_, id, shown.screen, shown.screen.BoundsRect());
    return true;
  }
  return false;
}

XId LayeredWindows::WindowOf(win::HWND window) const {
  auto found = shown_.find(window);
  return found != shown_.end() && found->second.mapped ? found->second.id : 0;
}

XId LayeredWindows::Open(const TRect& bounds) {
  Display* display = connection_.Get();
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  // With no background the server does not clear exposed areas first, which avoids a flash before
  // the picture is put.
  attributes.background_pixmap = None;
  attributes.event_mask = kLayeredEvents;
  XId id = XCreateWindow(display, connection_.Root(), bounds.Left, bounds.Top, static_cast<unsigned>(bounds.Width()),
                         static_cast<unsigned>(bounds.Height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                         CWOverrideRedirect | CWBackPixmap | CWEventMask, &attributes);
  // No part of it takes the pointer: a press there reaches the window beneath, as on the system.
  XShapeCombineRectangles(display, id, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  return id;
}

// Directly below the window it lies under (its frame, where a window manager framed it), else on top.
void LayeredWindows::Stack(Shown& shown, XId above) {
  // The window is compared as aboveOf_ gave it, before its frame is looked up, so an unchanged
  // neighbour costs no round trip to the server.
  if (shown.mapped && above == shown.above) return;
  shown.above = above;
  Display* display = connection_.Get();
  if (above != 0) {
    XWindowChanges changes{};
    // X stacks a window only against its siblings. A framed window is no child of the root, so
    // naming it directly would fail with BadMatch.
    changes.sibling = TopAncestor(above);
    changes.stack_mode = Below;
    XConfigureWindow(display, shown.id, CWSibling | CWStackMode, &changes);
  } else {
    XRaiseWindow(display, shown.id);
  }
  if (!shown.mapped) XMapWindow(display, shown.id);
  shown.mapped = true;
}

void LayeredWindows::Hide(Shown& shown) {
  if (!shown.mapped) return;
  XUnmapWindow(connection_.Get(), shown.id);
  shown.mapped = false;
}

// Climbs until the parent is the root. For a client inside a frame inside the root, the first step
// moves to the frame, and the second finds the root above it and returns the frame.
XId LayeredWindows::TopAncestor(XId window) const {
  for (;;) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    // When the query fails, the last window reached is the answer.
    if (!XQueryTree(connection_.Get(), window, &root, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == None || parent == root) return window;
    window = parent;
  }
}

}  // namespace vcl::display
