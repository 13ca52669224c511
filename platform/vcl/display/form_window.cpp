#include "vcl/display/form_window.h"

#include <algorithm>
#include <utility>

#include "vcl/controls/form.h"
#include "vcl/controls/window_title.h"
#include "vcl/display/window_picture.h"
#include "vcl/display/window_properties.h"
#include "vcl/display/window_shape.h"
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
    : connection_(connection),
      form_(form),
      bounds_(FormBounds(form)),
      followed_(bounds_),
      takesFocus_(!DeclinesActivation(form)) {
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
  shape_ = std::make_unique<WindowShape>(connection, id_);
  SetWindowProtocols(connection, id_, takesFocus_);
  WatchPaintRequests(form_, paintAsked_);
}

// A form with a handle of its own posts itself WM_PAINT when anything on it changes.
void WatchPaintRequests(TCustomForm& form, const std::shared_ptr<bool>& asked) {
  form.HandleNeeded();
  TControl::TWndMethod previous = form.WindowProc();
  std::weak_ptr<bool> flag = asked;
  form.SetWindowProc([previous, flag](TMessage& message) {
    if (message.Msg == win::WM_PAINT) {
      if (auto set = flag.lock()) *set = true;
    }
    previous(message);
  });
}

FormWindow::~FormWindow() {
  if (!connection_.Lost()) XDestroyWindow(connection_.Get(), id_);
}

void FormWindow::SelectInput(long extraEvents) { XSelectInput(connection_.Get(), id_, kWindowEvents | extraEvents); }

void FormWindow::Show(XId owner) {
  FollowForm();
  SetWindowOwner(connection_, id_, owner);
  SetWindowStates(connection_, id_, form_.Modal(), form_.WindowState() == wsMaximized);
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
  if (std::string title = WindowTitle(form_); title != title_) {
    title_ = std::move(title);
    SetWindowTitle(connection_, id_, title_);
  }
  TRect wanted = FormBounds(form_);
  followed_ = wanted;
  if (wanted == bounds_) return;
  bool resized = wanted.Width() != bounds_.Width() || wanted.Height() != bounds_.Height();
  bounds_ = wanted;
  if (resized) SetWindowSizeHints(connection_, id_, form_);
  XMoveResizeWindow(connection_.Get(), id_, bounds_.Left, bounds_.Top, static_cast<unsigned>(bounds_.Width()),
                    static_cast<unsigned>(bounds_.Height()));
  if (resized) Resized();
}

void FormWindow::Configured(const TRect& bounds) {
  bool resized = bounds.Width() != bounds_.Width() || bounds.Height() != bounds_.Height();
  bounds_ = bounds;
  if (resized) Resized();
  // The program has moved or sized the form since the window last followed it: the notice is older than
  // that (a window manager answers late) and FollowForm pushes the program's bounds next.
  if (FormBounds(form_) != followed_) return;
  // Another program may size the window far beyond the screen (30000 x 30000, a picture of gigabytes): the
  // form takes no more than the screen shows, and FollowForm brings the window back to the form's size. A
  // form without a sizeable border keeps the size the program gave it: a notice of an older size (sent
  // before the window manager saw the program's resize) must not shrink it back.
  const bool keepsItsSize = !Sizeable(form_);
  const int width = keepsItsSize ? form_.Width() : std::min(bounds.Width(), connection_.ScreenWidth());
  const int height = keepsItsSize ? form_.Height() : std::min(bounds.Height(), connection_.ScreenHeight());
  const TRect taken{bounds.Left, bounds.Top, bounds.Left + width, bounds.Top + height};
  if (taken != FormBounds(form_)) form_.SetBounds(taken.Left, taken.Top, width, height);
  followed_ = FormBounds(form_);
}

void FormWindow::Resized() {
  picture_ = Surface();  // painted anew at the new size
}

void FormWindow::Repaint() { Repaint({0, 0, form_.Width(), form_.Height()}); }

void FormWindow::Repaint(const TRect& area) {
  if (form_.Width() <= 0 || form_.Height() <= 0) return;
  *paintAsked_ = false;
  picture_ = RenderToSurface(form_);
  shape_->Follow(form_, picture_.Width(), picture_.Height());
  Put(area);
}

void FormWindow::PutBack(const TRect& area) {
  if (picture_.Empty()) {
    Repaint();
  } else {
    Put(area);
  }
}

void FormWindow::Put(const TRect& area) { PutPicture(connection_, id_, picture_, area); }

void FormWindow::SetCursor(XId cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  XDefineCursor(connection_.Get(), id_, cursor);
}

}  // namespace vcl::display
