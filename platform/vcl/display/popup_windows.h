#pragma once
// The popups open now (a menu and its sub-menus, a combo box's list, a hint: vcl/controls/popup_window.h),
// each in an X window of its own above the forms: override-redirect, so no window manager frames it or
// gives it the focus, and a list longer than its form is not cut at the form's edge. A popup is painted by
// its own paint, anew when it opens, moves or something had input; pointer input on its window goes to the
// form the popup belongs to (the active one for a popup of no control), whose input path hands it to the
// popup by its place on the screen, as it does where the popup lies over the form. A popup that is a form
// (a drop-down calendar) has its form's window instead.

#include <map>

#include "vcl/display/x_connection.h"
#include "vcl/graphics/geometry.h"

namespace vcl {
class TCustomForm;
class TPopupWindow;
}  // namespace vcl

namespace vcl::display {

class PopupWindows {
public:
  explicit PopupWindows(const XConnection& connection);
  ~PopupWindows();
  PopupWindows(const PopupWindows&) = delete;
  PopupWindows& operator=(const PopupWindows&) = delete;

  // Windows for the popups opened since, none for those closed; the new and moved ones painted, all of
  // them when repaintAll.
  void Follow(bool repaintAll);
  // Paints the popup of the window again (exposed); false when the window is none of ours.
  bool Repaint(XId id);
  // The form whose input path takes the pointer input on the window; null when it shows no open popup.
  TCustomForm* FormFor(XId id) const;
  // The window that shows the popup; 0 while it has none.
  XId WindowOf(const TPopupWindow& popup) const;

private:
  struct Shown {
    XId id = 0;
    TRect bounds{};
  };
  Shown Open(const TRect& bounds);
  void Close(Shown& shown);
  void Paint(TPopupWindow& popup, const Shown& shown) const;
  TPopupWindow* OpenPopupOf(XId id) const;

  const XConnection& connection_;
  std::map<TPopupWindow*, Shown> shown_;  // the popups compared with the open ones, never followed
};

}  // namespace vcl::display
