/*
 * Keeps the entries under a root item without an owner and records each showing of the menu. The
 * component it is shown for is held by a plain pointer, which a free notification clears when that
 * component goes away.
 */
#include "vcl/popup_menu.h"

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
  // The old registration is withdrawn before the new one is made, so setting the same component
  // twice leaves it registered.
  if (popupComponent_) popupComponent_->RemoveFreeNotification(this);
  popupComponent_ = component;
  if (component) component->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == popupComponent_) popupComponent_ = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  // The handler runs first and can still change the entries; if it throws, the point and the count
  // keep their former values.
  if (OnPopup) OnPopup(this);
  popupPoint_ = {x, y};
  ++popupCount_;
}

}  // namespace vcl
