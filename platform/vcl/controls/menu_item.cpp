/*
 * Implements a tree of menu entries in which parent and child point at each other. Insert and
 * Remove are where both sides of that link change, and the destructor uses Remove to leave the
 * parent, so no parent keeps a pointer to a freed item. Checking a radio item reaches across the
 * tree to its siblings, while a click changes the check mark before it notifies.
 */
#include "vcl/controls/menu_item.h"

#include <algorithm>

#include "rtl/strings.h"
#include "vcl/controls/control.h"
#include "vcl/controls/popup_menu.h"

namespace vcl {

// A doubled mark yields one ampersand and a single one vanishes, even at the end: "&Save && E&xit"
// becomes "Save & Exit".
std::string StripHotkey(std::string_view caption) {
  std::string plain;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      plain += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      plain += '&';
      ++i;
    }
  }
  return plain;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  Destroying();
  // The item unlinks itself before freeing its sub-items; Clear in the parent depends on this to
  // shrink its list.
  if (parent_) parent_->Remove(this);
  Clear();
}

const TComponentClass& TMenuItem::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TMenuItem>("TMenuItem", &TComponent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TMenuItem>& TMenuItem::StaticProperties() {
  static const rtl::PropertyTable<TMenuItem> table = [] {
    using C = TMenuItem;
    rtl::PropertyTable<C> t("TMenuItem", TComponent::StaticProperties());
    t.AddString("Caption", &C::Caption, &C::SetCaption)
        .AddBoolean("Visible", &C::Visible, &C::SetVisible)
        .AddBoolean("Enabled", &C::Enabled, &C::SetEnabled)
        .AddBoolean("Checked", &C::Checked, &C::SetChecked)
        .AddBoolean("AutoCheck", &C::AutoCheck, &C::SetAutoCheck)
        .AddBoolean("RadioItem", &C::RadioItem, &C::SetRadioItem)
        .AddInteger("GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
        .AddString("Hint", &C::Hint, &C::SetHint);
    return t;
  }();
  return table;
}

TEventSlot TMenuItem::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnClick", &OnClick}});
  return std::holds_alternative<std::monostate>(slot) ? TComponent::FindEvent(name) : slot;
}

void TMenuItem::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  if (value && radioItem_) UncheckRadioSiblings();
}

void TMenuItem::UncheckRadioSiblings() {
  if (!parent_) return;
  for (TMenuItem* sibling : parent_->items_) {
    // Writing checked_ directly skips SetChecked, so unchecking a sibling has no further effects.
    if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) sibling->checked_ = false;
  }
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw rtl::EOutOfRange("Menu index out of bounds (" + std::to_string(index) + ")");
  }
  return items_[static_cast<size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  // The walk starts at this item and climbs to the root, so it rejects both the item itself and
  // any of its ancestors, which would close a cycle.
  for (const TMenuItem* p = this; p; p = p->parent_) {
    if (p == item) throw EInvalidOperation("A menu item cannot hold itself");
  }
  // Removal comes before the clamp because a move within the same parent shortens the list: with 3
  // items, moving the first to index 3 leaves 2, so the index becomes 2, the end.
  if (item->parent_) item->parent_->Remove(item);
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

// Each freed item takes itself out of items_ in its destructor, which ends the loop. Going from
// the back avoids shifting the rest.
void TMenuItem::Clear() {
  while (!items_.empty()) items_.back()->Free();
}

TMenuItem* TMenuItem::Find(std::string_view caption) const {
  std::string wanted = StripHotkey(caption);
  // Only direct sub-items are searched, and the first match wins.
  for (TMenuItem* item : items_) {
    if (rtl::SameText(StripHotkey(item->caption_), wanted)) return item;
  }
  return nullptr;
}

// A parent of another kind is ignored, and the item stays where it was.
void TMenuItem::SetParentComponent(TComponent* parent) {
  if (auto* menu = dynamic_cast<TPopupMenu*>(parent)) {
    menu->Items().Add(this);
  } else if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
    item->Add(this);
  }
}

void TMenuItem::Click() {
  if (!enabled_) return;
  // The check flips first, so OnClick reads the new state.
  if (autoCheck_) SetChecked(!checked_);
  if (OnClick) OnClick(this);
}

}  // namespace vcl
