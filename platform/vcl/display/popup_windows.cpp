/*
 * Gives open popups X windows of their own and keeps them in step with the list of open popups.
 * Follow first closes the windows of popups gone from that list, then opens, moves and paints the
 * others as needed. Repaint and FormFor go the other way, from an X id to its popup. The pointers
 * in shown_ serve as keys, and each is matched against the open list before its popup is used.
 */
#include "vcl/display/popup_windows.h"

#include <algorithm>
#include <vector>

#include "vcl/controls/form.h"
#include "vcl/controls/popup_window.h"
#include "vcl/display/window_picture.h"
#include "vcl/display/xlib.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/screen.h"

namespace vcl::display {

namespace {

constexpr long kPopupEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

bool IsOpen(const TPopupWindow* popup) {
  // The list is fetched on each call, so a popup closed since the last Follow already counts as
  // closed.
  const std::vector<TPopupWindow*> open = OpenPopupWindows();
  return std::find(open.begin(), open.end(), popup) != open.end();
}

// A drop-down form is shown in its form's own window (form_window.h), shaped by its window region: a
// second window over it would show it without its shape.
bool IsForm(TPopupWindow* popup) { return dynamic_cast<TCustomForm*>(popup) != nullptr; }

}  // namespace

PopupWindows::PopupWindows(const XConnection& connection) : connection_(connection) {}

PopupWindows::~PopupWindows() {
  for (auto& [popup, shown] : shown_) Close(shown);
}

void PopupWindows::Follow(bool repaintAll) {
  const std::vector<TPopupWindow*> open = OpenPopupWindows();
  for (auto it = shown_.begin(); it != shown_.end();) {
    if (std::find(open.begin(), open.end(), it->first) != open.end()) {
      ++it;
      continue;
    }
    Close(it->second);
    it = shown_.erase(it);
  }
  // In the order they opened, each raised over the ones before.
  for (TPopupWindow* popup : open) {
    const TRect bounds = popup->PopupBounds();
    if (bounds.IsEmpty() || IsForm(popup)) continue;
    auto found = shown_.find(popup);
    if (found == shown_.end()) {
      found = shown_.emplace(popup, Open(bounds)).first;
    } else if (found->second.bounds != bounds) {
      found->second.bounds = bounds;
      XMoveResizeWindow(connection_.Get(), found->second.id, bounds.Left, bounds.Top,
                        static_cast<unsigned>(bounds.Width()), static_cast<unsigned>(bounds.Height()));
    } else if (!repaintAll) {
      // Same place and no repaint asked for: the window keeps both its picture and its stacking.
      continue;
    }
    // When all are repainted, raising each in turn restores the order: a menu first, then its
    // sub-menu above it.
    XRaiseWindow(connection_.Get(), found->second.id);
    Paint(*popup, found->second);
  }
}

bool PopupWindows::Repaint(XId id) {
  TPopupWindow* popup = OpenPopupOf(id);
  if (popup == nullptr) return false;
  // The lookup cannot fail, because OpenPopupOf takes the popup from the keys of shown_.
  Paint(*popup, shown_.at(popup));
  return true;
}

TCustomForm* PopupWindows::FormFor(XId id) const {
  const TPopupWindow* popup = OpenPopupOf(id);
  if (popup == nullptr) return nullptr;
  const TControl* owner = popup->PopupOwner();
  // An owner that sits on no form is treated like a missing owner: the active form takes the
  // input.
  TCustomForm* form = owner != nullptr ? owner->ParentForm() : nullptr;
  return form != nullptr ? form : Screen->ActiveForm();
}

XId PopupWindows::WindowOf(const TPopupWindow& popup) const {
  // The cast is there because the map's keys are pointers to non-const; the popup is not changed.
  auto found = shown_.find(const_cast<TPopupWindow*>(&popup));
  return found != shown_.end() && IsOpen(&popup) ? found->second.id : 0;
}

TPopupWindow* PopupWindows::OpenPopupOf(XId id) const {
  for (const auto& [popup, shown] : shown_) {
    // An id belongs to one entry, so the search ends here either way. A popup that has closed
    // gives null until Follow drops its entry.
    if (shown.id == id) return IsOpen(popup) ? popup : nullptr;
  }
  return nullptr;
}

PopupWindows::Shown PopupWindows::Open(const TRect& bounds) {
  Display* display = connection_.Get();
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixmap = None;
  // A hint that the server may keep the covered pixels, so that closing a popup causes fewer
  // exposures below.
  attributes.save_under = True;
  attributes.event_mask = kPopupEvents;
  Shown shown;
  shown.bounds = bounds;
  shown.id = XCreateWindow(display, connection_.Root(), bounds.Left, bounds.Top, static_cast<unsigned>(bounds.Width()),
                           static_cast<unsigned>(bounds.Height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWOverrideRedirect | CWBackPixmap | CWSaveUnder | CWEventMask, &attributes);
  XMapRaised(display, shown.id);
  return shown;
}

// Leaves the entry in shown_; Follow erases it afterwards, and in the destructor the map itself
// goes.
void PopupWindows::Close(Shown& shown) {
  if (!connection_.Lost()) XDestroyWindow(connection_.Get(), shown.id);
}

void PopupWindows::Paint(TPopupWindow& popup, const Shown& shown) const {
  Surface picture(shown.bounds.Width(), shown.bounds.Height());
  {
    // The inner block ends the canvas before the picture is read for the window.
    TCanvas canvas(picture);
    popup.PaintPopup(canvas);
  }
  PutPicture(connection_, shown.id, picture, picture.BoundsRect());
}

}  // namespace vcl::display
