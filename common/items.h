#pragma once
// TItems: a list of counted item references with a change event. ItemsObject<Interfaces...> makes it an
// object implementing IItems (or an interface derived from it) and any further interfaces.

#include <cstdint>
#include <vector>

#include "common/intf/items_intf.h"
#include "rtl/interfaced_object.h"

namespace common {

class TItems {
public:
  virtual rtl::ComPtr<IItem> GetItem(int32_t index);
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
  virtual ItemsChangeEvent GetOnChange();
  virtual void SetOnChange(ItemsChangeEvent onChange);
  virtual void SetItem(int32_t index, IItem* item);
  TItems* GetObject() { return this; }
  virtual void Clear();
  virtual void Delete(int32_t index);
  virtual void Exchange(int32_t index1, int32_t index2);
  int32_t Add(IItem* item);

  // Set by Clear, Delete and Exchange.
  bool Changed() const { return changed_; }

protected:
  TItems() = default;
  virtual ~TItems();
  TItems(const TItems&) = delete;
  TItems& operator=(const TItems&) = delete;

private:
  void CheckIndex(int32_t index) const;
  void Notify(IItem* item, ItemsChange change);

  std::vector<rtl::ComPtr<IItem>> entries_;
  ItemsChangeEvent onChange_;
  bool changed_ = false;
};

template <rtl::Interface... Interfaces>
class ItemsObject : public TItems, public rtl::InterfacedObject<Interfaces...> {
public:
  rtl::ComPtr<IItem> GetItem(int32_t index) override { return TItems::GetItem(index); }
  int32_t GetCount() override { return TItems::GetCount(); }
  ItemsChangeEvent GetOnChange() override { return TItems::GetOnChange(); }
  void SetOnChange(ItemsChangeEvent onChange) override { TItems::SetOnChange(std::move(onChange)); }
  void SetItem(int32_t index, IItem* item) override { TItems::SetItem(index, item); }
  TItems* GetObject() override { return TItems::GetObject(); }
  void Clear() override { TItems::Clear(); }
  void Delete(int32_t index) override { TItems::Delete(index); }
  void Exchange(int32_t index1, int32_t index2) override { TItems::Exchange(index1, index2); }
  int32_t Add(IItem* item) override { return TItems::Add(item); }

protected:
  ItemsObject() = default;
  ~ItemsObject() override = default;
};

// A new, empty item list.
rtl::ComPtr<IItems> NewItems();

}  // namespace common
