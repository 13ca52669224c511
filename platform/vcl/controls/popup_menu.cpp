/*
 * Ties a tree of menu items to the shared list of open popup windows. Popup joins that list, and
 * painting, mouse and key calls then come back through the TPopupWindow overrides, which work from
 * the levels held in tracking_. Opening and closing both reset those levels first, so no highlight
 * or sub-menu survives from one showing to the next.
 */
#include "vcl/controls/popup_menu.h"

#include "vcl/graphics/font.h"
#include "vcl/controls/popup_menu_view.h"

namespace vcl {

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(vcl::Create<TMenuItem>(nullptr)) {}

const TComponentClass& TPopupMenu::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TPopupMenu>("TPopupMenu", &TComponent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TPopupMenu>& TPopupMenu::StaticProperties() {
  static const rtl::PropertyTable<TPopupMenu> table = [] {
    rtl::PropertyTable<TPopupMenu> t("TPopupMenu", TComponent::StaticProperties());
    t.AddBoolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup);
    return t;
  }();
  return table;
}

TEventSlot TPopupMenu::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnPopup", &OnPopup}});
  return std::holds_alternative<std::monostate>(slot) ? TComponent::FindEvent(name) : slot;
}

void TPopupMenu::SetPopupComponent(TComponent* component) {
  // The old registration goes before the new one is made, so setting the same component again
  // still leaves it registered.
  if (popupComponent_) popupComponent_->RemoveFreeNotification(this);
  popupComponent_ = component;
  if (component) component->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Without this, popupComponent_ would dangle once the component is destroyed.
  if (operation == opRemove && component == popupComponent_) popupComponent_ = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  // The handler runs before the menu joins the open list, so entries it changes are painted in
  // their new state.
  if (OnPopup) OnPopup(this);
  popupPoint_ = {x, y};
  ++popupCount_;
  // OpenPopupWindows returns a copy, so CloseMenu can take entries out of the real list during the
  // loop.
  for (TPopupWindow* window : OpenPopupWindows()) {
    if (auto* other = dynamic_cast<TPopupMenu*>(window); other && other != this) other->CloseMenu();
  }
  tracking_.Reset();
  OpenPopupWindow();
}

void TPopupMenu::CloseMenu() {
  tracking_.Reset();
  ClosePopupWindow();
}

void TPopupMenu::ChooseItem(TMenuItem& item) {
  CloseMenu();
  item.Click();
}

TRect TPopupMenu::PopupBounds() const { return tracking_.LevelBounds(0); }

void TPopupMenu::PaintPopup(TCanvas& canvas) { MenuView(*items_, TFont()).Paint(canvas, HotIndex()); }

}  // namespace vcl
