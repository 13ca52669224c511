/*
 * Shows one level of an open popup menu and keeps no menu state of its own: bounds, items,
 * highlight, mouse and keys all go through the shared MenuTracking, which must outlive the window.
 */
#include "vcl/controls/sub_menu_window.h"

#include "vcl/controls/menu_tracking.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/controls/popup_menu_view.h"

namespace vcl {

// PopupBounds and PaintPopup read both members, so these are set before the window opens.
TSubMenuWindow::TSubMenuWindow(MenuTracking& tracking, int level) : tracking_(tracking), level_(level) {
  OpenPopupWindow();
}

TRect TSubMenuWindow::PopupBounds() const { return tracking_.LevelBounds(level_); }

void TSubMenuWindow::PaintPopup(TCanvas& canvas) {
  MenuView(tracking_.LevelItems(level_), TFont()).Paint(canvas, tracking_.HotIndex(level_));
}

void TSubMenuWindow::CancelPopup() { tracking_.Menu().CloseMenu(); }

bool TSubMenuWindow::PopupMouse(unsigned msg, TPoint screen) { return tracking_.Mouse(msg, screen); }

bool TSubMenuWindow::PopupKey(unsigned msg, uintptr_t key) { return tracking_.Key(msg, key); }

}  // namespace vcl
