#pragma once
// An item list whose items are of one interface: the typed read and replace that each list interface
// names in its own way.

#include <cstdint>

#include "common/items.h"

namespace common {

template <class ListIntf, class ItemIntf>
class TypedItems : public ItemsObject<ListIntf> {
public:
  using ItemsObject<ListIntf>::SetItem;

  void SetItem(int32_t index, ItemIntf* item) override { TItems::SetItem(index, item); }

protected:
  // Null for an index outside the list.
  rtl::ComPtr<ItemIntf> Typed(int32_t index) { return TItems::GetItem(index).template As<ItemIntf>(); }
};

}  // namespace common
