/*
 * Keeps the list of windows open above the forms, in the order they opened, and runs painting,
 * cancelling and input over it. The list holds plain pointers: a window enters when it opens, and
 * leaves when it closes or is destroyed. Painting goes from oldest to newest so that the latest
 * ends on top, while input is offered from newest to oldest.
 */
#include "vcl/controls/popup_window.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"

namespace vcl {

namespace {

std::vector<TPopupWindow*>& OpenList() {
  static std::vector<TPopupWindow*> open;
  return open;
}

}  // namespace

TPopupWindow::~TPopupWindow() { ClosePopupWindow(); }

void TPopupWindow::OpenPopupWindow() {
  // Removing first keeps a window in the list only once, and moves one that is already open to the
  // top.
  ClosePopupWindow();
  OpenList().push_back(this);
  shown_ = true;
}

void TPopupWindow::ClosePopupWindow() {
  auto& open = OpenList();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  shown_ = false;
}

std::vector<TPopupWindow*> OpenPopupWindows() { return OpenList(); }

void PaintOpenPopupWindows(TCanvas& canvas, TPoint origin) {
  for (TPopupWindow* window : OpenPopupWindows()) {
    // Screen to canvas coordinates: a window at 300 on a canvas whose origin is at 250 lands at
    // 50.
    TRect bounds = window->PopupBounds().Offset(-origin.X, -origin.Y);
    TCanvasState state(canvas);
    canvas.IntersectClipRect(bounds);
    if (canvas.ClipRect().IsEmpty()) continue;
    canvas.MoveOrigin(bounds.Left, bounds.Top);
    window->PaintPopup(canvas);
  }
}

void CancelPopupWindows(const TControl* pressed) {
  // A window may close others as it closes: work on a copy and skip the ones closed meanwhile.
  for (TPopupWindow* window : OpenPopupWindows()) {
    auto& open = OpenList();
    if (std::find(open.begin(), open.end(), window) == open.end()) continue;
    if (!pressed || window->PopupOwner() != pressed) window->CancelPopup();
  }
}

bool RoutePopupMouse(unsigned msg, TPoint screen) {
  std::vector<TPopupWindow*> open = OpenPopupWindows();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    // The topmost window under the point decides alone; if it declines, windows beneath it are not
    // asked.
    if ((*it)->PopupBounds().Contains(screen)) return (*it)->PopupMouse(msg, screen);
  }
  return false;
}

bool RoutePopupKey(unsigned msg, uintptr_t key) {
  std::vector<TPopupWindow*> open = OpenPopupWindows();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if ((*it)->PopupKey(msg, key)) return true;
  }
  return false;
}

}  // namespace vcl
