#pragma once
// TPopupMenu: a menu of items shown at a screen point. Without a screen, Popup fires OnPopup and records
// where and how often the menu was shown, and which control it was shown for; choosing an entry is a
// Click of that item.

#include <memory>

#include "vcl/geometry.h"
#include "vcl/menu_item.h"

namespace vcl {

class TPopupMenu : public TComponent {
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

  // OnPopup, then the menu is shown at the screen point (x, y).
  virtual void Popup(int x, int y);
  TPoint PopupPoint() const { return popupPoint_; }
  int PopupCount() const { return popupCount_; }

  TNotifyEvent OnPopup;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  std::unique_ptr<TMenuItem, Freer> items_;
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;
  TPoint popupPoint_{};
  int popupCount_ = 0;
};

}  // namespace vcl
