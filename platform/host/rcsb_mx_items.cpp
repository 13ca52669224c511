/*
 * Keeps levy items in a vector of counted references. A bad index is met in two ways: reading
 * answers null, while deleting and exchanging go through Checked, which throws before the vector
 * is changed.
 */
#include "host/rcsb_mx_items.h"

#include <utility>

#include "rtl/exception.h"

namespace host {

size_t RcsbMxItems::Checked(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) {
    throw rtl::EOutOfRange("List index out of bounds (" + std::to_string(index) + ")");
  }
  return static_cast<size_t>(index);
}

int32_t RcsbMxItems::GetCount() { return static_cast<int32_t>(items_.size()); }

rtl::ComPtr<IRcsbMx> RcsbMxItems::GetItem(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
  return items_[static_cast<size_t>(index)];
}

// Returns the index of the new last item, so the first item added to an empty list gives 0.
int32_t RcsbMxItems::Add(IRcsbMx* item) {
  items_.emplace_back(item);
  return static_cast<int32_t>(items_.size()) - 1;
}

void RcsbMxItems::Delete(int32_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }

void RcsbMxItems::Exchange(int32_t index1, int32_t index2) {
  std::swap(items_[Checked(index1)], items_[Checked(index2)]);
}

void RcsbMxItems::Clear() { items_.clear(); }

}  // namespace host
