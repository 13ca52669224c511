/*
 * Keeps counted item references in a vector and tells one optional handler about additions and
 * removals. The entries change first and the handler runs afterwards, so it sees the new count.
 * SetItem and Exchange call no handler.
 */
#include "common/items.h"

#include <string>
#include <utility>

#include "rtl/exception.h"

namespace common {

namespace {

class TPlainItems : public ItemsObject<IItems> {};

}  // namespace

TItems::~TItems() {
  // Destroying a list clears it first, and each removal is reported like any other.
  Clear();
}

void TItems::CheckIndex(int32_t index) const {
  if (index < 0 || index >= GetCount()) throw rtl::EOutOfRange("List index out of bounds (" + std::to_string(index) + ")");
}

void TItems::Notify(IItem* item, ItemsChange change) {
  if (onChange_) onChange_(item, change);
}

rtl::ComPtr<IItem> TItems::GetItem(int32_t index) {
  // A bad index gives null here, whereas SetItem, Delete and Exchange raise EOutOfRange through
  // CheckIndex.
  if (index < 0 || index >= GetCount()) return nullptr;
  return entries_[static_cast<size_t>(index)];
}

ItemsChangeEvent TItems::GetOnChange() { return onChange_; }

void TItems::SetOnChange(ItemsChangeEvent onChange) { onChange_ = std::move(onChange); }

void TItems::SetItem(int32_t index, IItem* item) {
  CheckIndex(index);
  entries_[static_cast<size_t>(index)] = item;
}

void TItems::Clear() {
  changed_ = true;
  // Entries go from the end one by one: with three items the handler runs at counts 2, 1 and 0,
  // each time with a null item.
  while (!entries_.empty()) {
    entries_.pop_back();
    Notify(nullptr, ItemsChange::Deleted);
  }
}

void TItems::Delete(int32_t index) {
  CheckIndex(index);
  changed_ = true;
  entries_.erase(entries_.begin() + index);
  Notify(nullptr, ItemsChange::Deleted);
}

void TItems::Exchange(int32_t index1, int32_t index2) {
  CheckIndex(index1);
  // Both indexes are checked before anything changes, so a bad one leaves the list as it was.
  CheckIndex(index2);
  changed_ = true;
  std::swap(entries_[static_cast<size_t>(index1)], entries_[static_cast<size_t>(index2)]);
}

int32_t TItems::Add(IItem* item) {
  entries_.emplace_back(item);
  Notify(item, ItemsChange::Added);
  return GetCount() - 1;
}

rtl::ComPtr<IItems> NewItems() { return rtl::MakeCom<TPlainItems>(); }

}  // namespace common
