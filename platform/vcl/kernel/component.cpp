/*
 * Maintains the owner tree and the links through which components learn of each other's end. An
 * owner keeps its components in insertion order and indexes the named ones by folded name;
 * insertion, removal and renaming must keep list, index and owner pointer in step. Notification
 * carries insertions and removals down the tree. Free notifications form a second, two-way link
 * between components regardless of owner.
 */
#include "vcl/kernel/component.h"

#include <algorithm>

#include "rtl/ascii_name.h"

namespace vcl {

bool IsValidIdent(std::string_view name) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.empty() || !letter(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}

TComponent::TComponent(TComponent* owner) {
  // The insertion is announced while only the TComponent part exists, so a component hearing
  // opInsert cannot yet cast the new one to its derived class.
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // The derived parts are gone by now, so virtual calls on this object reach TComponent's
  // versions. Linked components are told first, then the owned ones are freed. An owner that is
  // itself freeing this component has already cleared owner_, which skips the last step.
  Destroying();
  NotifyFreeNotifies();
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

const TComponentClass& TComponent::StaticClass() {
  static const TComponentClass cls("TComponent", &TPersistent::StaticClass(), [](TComponent* owner) {
    return vcl::Create<TComponent>(owner);
  });
  return cls;
}

const rtl::PropertyTable<TComponent>& TComponent::StaticProperties() {
  static const rtl::PropertyTable<TComponent> table = [] {
    rtl::PropertyTable<TComponent> t("TComponent", TPersistent::StaticProperties());
    t.AddString("Name", &TComponent::Name, &TComponent::SetName)
        .AddInteger("Tag", &TComponent::Tag, &TComponent::SetTag);
    return t;
  }();
  return table;
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name)) {
    throw EComponentError("'" + name + "' is not a valid component name");
  }
  if (owner_) {
    // Throws before anything changes, so a refused name leaves the index and name_ as they were.
    // The old key is erased before the new one is set: changing "edit1" to "Edit1" uses the same
    // key, and the reverse order would delete the new entry.
    owner_->ValidateRename(this, name);
    if (!name_.empty()) owner_->componentsByName_.erase(rtl::AsciiNameKey(name_));
    if (!name.empty()) owner_->componentsByName_[rtl::AsciiNameKey(name)] = this;
  }
  name_ = name;
}

void TComponent::ValidateRename(const TComponent* component, std::string_view newName) const {
  if (newName.empty()) return;
  TComponent* holder = FindComponent(newName);
  if (holder && holder != component) {
    throw EComponentError("A component named " + std::string(newName) + " already exists");
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw rtl::EOutOfRange("List index out of bounds (" + std::to_string(index) + ")");
  }
  return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& list = owner_->components_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto found = componentsByName_.find(rtl::AsciiNameKey(name));
  return found != componentsByName_.end() ? found->second : nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->owner_ == this) return;
  // Checked before the component leaves its old owner, so a name clash throws with the component
  // still in place there.
  ValidateRename(component, component->name_);
  if (component->owner_) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  // The count follows the component: added here, subtracted in Forget, so it matches the owned
  // components that have the flag.
  if (component->hearsInserts_) ++insertHearers_;
  if (!component->name_.empty()) componentsByName_[rtl::AsciiNameKey(component->name_)] = component;
  component->owner_ = this;
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  // Announced while the component is still listed and owned, so the notice reaches the component
  // itself along with its siblings.
  Notification(component, opRemove);
  Forget(component);
}

void TComponent::Forget(TComponent* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
  if (component->hearsInserts_) --insertHearers_;
  auto named = componentsByName_.find(rtl::AsciiNameKey(component->name_));
  if (named != componentsByName_.end() && named->second == component) componentsByName_.erase(named);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    // Clearing the owner first keeps the destructor from calling RemoveComponent, so siblings get
    // no removal notice for each component freed; those linked by FreeNotification are still told.
    // The last element is read anew each turn because freeing one component may free others.
    Forget(last);
    last->Free();
  }
}

void TComponent::Destroying() {
  // Ends repeated walks, since both BeforeDestruction and the destructor come here.
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (TComponent* c : components_) c->Destroying();
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
    freeNotifies_.push_back(component);
  }
  // Both lists get an entry, so whichever side is freed first finds the other. Neither list holds
  // duplicates.
  auto& theirs = component->freeNotifies_;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  ForgetFreeNotify(component);
  component->ForgetFreeNotify(this);
}

void TComponent::ForgetFreeNotify(TComponent* component) {
  freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component), freeNotifies_.end());
}

void TComponent::NotifyFreeNotifies() {
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    // The link is gone from both sides before the call, so the handler may free the other
    // component without it reaching back to this one.
    other->ForgetFreeNotify(this);
    other->Notification(this, opRemove);
  }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Applies to plain removal from an owner too: the link is dropped although the component lives
  // on.
  if (operation == opRemove) RemoveFreeNotification(component);
  if (operation == opInsert && insertHearers_ == 0) return;
  for (size_t i = components_.size(); i-- > 0;) {
    // Handlers may shrink the list, which would invalidate iterators. With five components, if the
    // call for index 4 removes two, index 3 is skipped and the walk resumes at 2.
    if (i >= components_.size()) continue;
    TComponent* owned = components_[i];
    // An insertion goes deeper only through components that hear insertions themselves; a removal
    // reaches the whole subtree.
    if (operation == opRemove || owned->hearsInserts_) owned->Notification(component, operation);
  }
}

void TComponent::HearInserts() {
  if (hearsInserts_) return;
  hearsInserts_ = true;
  // Without an owner only the flag is set, and InsertComponent counts it later.
  if (owner_) ++owner_->insertHearers_;
}

TEventSlot TComponent::FindEvent(std::string_view) { return std::monostate{}; }

}  // namespace vcl
