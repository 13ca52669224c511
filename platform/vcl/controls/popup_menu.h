#pragma once
// TPopupMenu: a menu of items shown at a screen point. Popup fires OnPopup, records where and how often
// the menu was shown, and opens it there (pictures of forms show it, popup_menu_view.h) until an entry is
// chosen, the menu is closed or a mouse press lands elsewhere; one menu is open at a time. While open it
// takes the mouse over it and the keys, and opens sub-menus (menu_tracking.h). Choosing an entry closes
// the menu, then clicks the entry.

#include <memory>

#include "vcl/graphics/geometry.h"
#include "vcl/controls/menu_item.h"
#include "vcl/controls/menu_tracking.h"
#include "vcl/controls/popup_window.h"

namespace vcl {

class TPopupMenu : public TComponent, public TPopupWindow {
public:
  explicit TPopupMenu(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TPopupMenu>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  // The menu's entries: a root item that lives as long as the menu.
  TMenuItem& Items() { return *items_; }
  const TMenuItem& Items() const { return *items_; }

  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool value) { autoPopup_ = value; }
  // The component the menu was last shown for (kept while it lives).
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* component);

  // OnPopup, then the menu opens at the screen point (x, y), closing any other open menu.
  virtual void Popup(int x, int y);
  TPoint PopupPoint() const { return popupPoint_; }
  int PopupCount() const { return popupCount_; }
  bool Shown() const { return PopupShown(); }
  // Closes the open menu and its sub-menus without choosing.
  void CloseMenu();
  // The highlighted entry of the top menu (an index of Items), -1 when none.
  int HotIndex() const { return tracking_.HotIndex(0); }
  // rtl::EOutOfRange outside -1..Items().Count()-1; closes any open sub-menu.
  void SetHotIndex(int index) { tracking_.SetHotIndex(0, index); }
  // The open levels: the top menu and its open sub-menus with their highlights.
  const MenuTracking& Tracking() const { return tracking_; }
  // The user chooses item of the open menu: the menu closes, then the item clicks.
  void ChooseItem(TMenuItem& item);

  TRect PopupBounds() const override;
  void PaintPopup(TCanvas& canvas) override;
  void CancelPopup() override { CloseMenu(); }
  bool PopupMouse(unsigned msg, TPoint screen) override { return tracking_.Mouse(msg, screen); }
  bool PopupKey(unsigned msg, uintptr_t key) override { return tracking_.Key(msg, key); }

  TNotifyEvent OnPopup;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  std::unique_ptr<TMenuItem, Freer> items_;
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;
  TPoint popupPoint_{};
  int popupCount_ = 0;
  MenuTracking tracking_{*this};
};

}  // namespace vcl
