#pragma once
// A window that opens above the forms for a while: a popup menu, the open list of a combo box. The ones
// open now are painted over any picture of a form they overlap (form_renderer.h), in the order they
// opened; a mouse press anywhere else closes them, as it does on screen. A window may take the input
// meant for it (a menu tracks the mouse over it and takes the keys while it is open).

#include <cstdint>
#include <vector>

#include "vcl/graphics/geometry.h"

namespace vcl {

class TCanvas;
class TControl;

class TPopupWindow {
public:
  TPopupWindow() = default;
  TPopupWindow(const TPopupWindow&) = delete;
  TPopupWindow& operator=(const TPopupWindow&) = delete;
  virtual ~TPopupWindow();

  bool PopupShown() const { return shown_; }
  // Where the window lies on the screen while it is open.
  virtual TRect PopupBounds() const = 0;
  // Paints the window on canvas, whose origin is the window's top-left corner.
  virtual void PaintPopup(TCanvas& canvas) = 0;
  // A mouse press outside the window closes it; a press on the control the window belongs to (if any)
  // is the control's own business.
  virtual void CancelPopup() = 0;
  virtual const TControl* PopupOwner() const { return nullptr; }
  // A mouse message (WM_MOUSEMOVE, WM_xBUTTONDOWN/UP) at a screen point within PopupBounds; true when
  // the window took it. By default the input goes on to the form below.
  virtual bool PopupMouse(unsigned /*msg*/, TPoint /*screen*/) { return false; }
  // A key message (WM_KEYDOWN, WM_CHAR, WM_KEYUP); true when the window took it from the focused control.
  virtual bool PopupKey(unsigned /*msg*/, uintptr_t /*key*/) { return false; }

protected:
  // Puts the window on top of the open ones / takes it away.
  void OpenPopupWindow();
  void ClosePopupWindow();

private:
  bool shown_ = false;
};

// The open popup windows, the topmost last.
std::vector<TPopupWindow*> OpenPopupWindows();
// Paints the open windows that overlap canvas, whose origin lies at the screen point origin.
void PaintOpenPopupWindows(TCanvas& canvas, TPoint origin);
// Closes the open windows that do not belong to pressed, as a mouse press on pressed does.
void CancelPopupWindows(const TControl* pressed);
// Gives a mouse message to the topmost open window under the screen point; true when it took it.
bool RoutePopupMouse(unsigned msg, TPoint screen);
// Gives a key message to the open windows, topmost first, until one takes it; true when one did.
bool RoutePopupKey(unsigned msg, uintptr_t key);

}  // namespace vcl
