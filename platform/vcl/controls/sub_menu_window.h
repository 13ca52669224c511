#pragma once
// A sub-menu open beside the highlighted entry of the menu level before it: one level of an open popup
// menu's tracking (menu_tracking.h), open on top of the others while it lives.

#include "vcl/controls/popup_window.h"

namespace vcl {

class MenuTracking;

class TSubMenuWindow : public TPopupWindow {
public:
  // Opens on top of the open windows.
  TSubMenuWindow(MenuTracking& tracking, int level);

  TRect PopupBounds() const override;
  void PaintPopup(TCanvas& canvas) override;
  // A press outside every menu closes the whole menu.
  void CancelPopup() override;
  bool PopupMouse(unsigned msg, TPoint screen) override;
  bool PopupKey(unsigned msg, uintptr_t key) override;

private:
  MenuTracking& tracking_;
  int level_;
};

}  // namespace vcl
