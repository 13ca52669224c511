#include "vcl/display/form_window.h"

#include <cairo-xlib.h>
#include <cairo.h>

#include <algorithm>

#include "vcl/controls/form.h"
#include "vcl/display/window_properties.h"
#include "vcl/display/xlib.h"
#include "vcl/graphics/form_renderer.h"
#include "win/messages.h"

namespace vcl::display {

namespace {

constexpr long kWindowEvents = ExposureMask | StructureNotifyMask | FocusChangeMask | KeyPressMask |
                               KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                               EnterWindowMask | LeaveWindowMask;

// X has no window of no area.
TRect FormBounds(const TCustomForm& form) {
  return {form.Left(), form.Top(), form.Left() + std::max(1, form.Width()), form.Top() + std::max(1, form.Height())};
}

// A form that answers a click with MA_NOACTIVATE (a balloon, a drop-down form) is never activated by the
// pointer, so no window manager may give its window the focus either.
bool DeclinesActivation(TCustomForm& form) {
  const win::LRESULT answer = form.Perform(win::WM_MOUSEACTIVATE, 0, 0);
  return answer == win::MA_NOACTIVATE || answer == win::MA_NOACTIVATEANDEAT;
}

}  // namespace

FormWindow::FormWindow(const XConnection& connection, TCustomForm& form)
    : connection_(connection), form_(form), bounds_(FormBounds(form)), takesFocus_(!DeclinesActivation(form)) {
  Display* display = connection.Get();
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;  // the picture covers it all: no flash of a background first
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = kWindowEvents;
  // One that takes no focus lies where the form puts it, unframed, as a popup's window does.
  attributes.override_redirect = takesFocus_ ? False : True;
  id_ = XCreateWindow(display, connection.Root(), bounds_.Left, bounds_.Top, static_cast<unsigned>(bounds_.Width()),
                      static_cast<unsigned>(bounds_.Height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixmap | CWBitGravity | CWEventMask | CWOverrideRedirect, &attributes);
  SetWindowProtocols(connection, id_, takesFocus_);
  target_ = cairo_xlib_surface_create(display, id_, DefaultVisual(display, connection.Screen()), bounds_.Width(),
                                      bounds_.Height());
  WatchPaintRequests();
}

// A top-level form with a handle posts itself WM_PAINT when anything on it changes.
void FormWindow::WatchPaintRequests() {
  form_.HandleNeeded();
  TControl::TWndMethod previous = form_.WindowProc();
  std::weak_ptr<bool> asked = paintAsked_;
  form_.SetWindowProc([previous, asked](TMessage& message) {
    if (message.Msg == win::WM_PAINT) {
      if (auto flag = asked.lock()) *flag = true;
    }
    previous(message);
  });
}

FormWindow::~FormWindow() {
  cairo_surface_destroy(target_);
  XDestroyWindow(connection_.Get(), id_);
}

void FormWindow::SelectInput(long extraEvents) { XSelectInput(connection_.Get(), id_, kWindowEvents | extraEvents); }

void FormWindow::Show(XId owner) {
  FollowForm();
  SetWindowOwner(connection_, id_, owner, form_.Modal());
  SetWindowSizeHints(connection_, id_, form_);
  SetWindowDecorations(connection_, id_, form_);
  XMapRaised(connection_.Get(), id_);
  shown_ = true;
}

void FormWindow::Hide() {
  XUnmapWindow(connection_.Get(), id_);
  shown_ = false;
  viewable_ = false;
}

void FormWindow::FollowForm() {
  if (form_.Text() != title_) {
    title_ = form_.Text();
    SetWindowTitle(connection_, id_, title_);
  }
  TRect wanted = FormBounds(form_);
  if (wanted == bounds_) return;
  bool resized = wanted.Width() != bounds_.Width() || wanted.Height() != bounds_.Height();
  bounds_ = wanted;
  XMoveResizeWindow(connection_.Get(), id_, bounds_.Left, bounds_.Top, static_cast<unsigned>(bounds_.Width()),
                    static_cast<unsigned>(bounds_.Height()));
  if (resized) Resized();
}

void FormWindow::Configured(const TRect& bounds) {
  bool resized = bounds.Width() != bounds_.Width() || bounds.Height() != bounds_.Height();
  bounds_ = bounds;
  if (resized) Resized();
  if (bounds_ != FormBounds(form_)) form_.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void FormWindow::Resized() {
  cairo_xlib_surface_set_size(target_, bounds_.Width(), bounds_.Height());
  picture_ = Surface();  // painted anew at the new size
}

void FormWindow::Repaint() {
  if (form_.Width() <= 0 || form_.Height() <= 0) return;
  *paintAsked_ = false;
  picture_ = RenderToSurface(form_);
  Put(picture_.BoundsRect());
}

void FormWindow::PutBack(const TRect& area) {
  if (picture_.Empty()) {
    Repaint();
  } else {
    Put(area);
  }
}

void FormWindow::Put(const TRect& area) {
  cairo_t* cairo = cairo_create(target_);
  cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cairo, picture_.Handle(), 0, 0);
  cairo_rectangle(cairo, area.Left, area.Top, area.Width(), area.Height());
  cairo_fill(cairo);
  cairo_destroy(cairo);
  cairo_surface_flush(target_);
}

void FormWindow::SetCursor(XId cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  XDefineCursor(connection_.Get(), id_, cursor);
}

}  // namespace vcl::display
