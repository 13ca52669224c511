/*
 * Each typed operation becomes one call on an inner TJsonDataBindingList, so the array logic stays
 * in that class and only the item type changes here. Items leave through the policy's ToItem and
 * enter through FromItem, while searches for an item go by the JSON that JsonOf gives. The inner
 * list belongs to the JSON the binding held when the first operation ran, which is why Clear drops
 * it together with the binding's own state.
 */
#pragma once
// A list binding that hands its items out as another interface: it forwards every operation to a plain
// list binding over the same array, made on first use and kept, and converts items with the policy's
// ToItem and FromItem.

#include <cstdint>
#include <string>

#include "ostrane/appsetup/json_data_binding.h"

namespace ostrane::appsetup {

template <class Item>
struct ITypedJsonList : IJsonDataBinding {
  using ItemRef = rtl::ComPtr<Item>;
  virtual int32_t Count() = 0;
  virtual ItemRef Items(int32_t index) = 0;
  virtual ItemRef FindByKey(const std::string& key, const std::string& value) = 0;
  virtual void Put(int32_t index, const ItemRef& item) = 0;
  virtual void PutByKey(const std::string& key, const std::string& value, const ItemRef& item) = 0;
  virtual ItemRef First() = 0;
  virtual ItemRef Last() = 0;
  virtual ItemRef Add() = 0;
  virtual ItemRef Insert(int32_t index) = 0;
  virtual void Delete(int32_t index) = 0;
  virtual int32_t IndexOf(const ItemRef& item) = 0;
  virtual int32_t IndexOfKey(const std::string& key, const std::string& value) = 0;
  virtual int32_t Remove(const ItemRef& item) = 0;
  virtual int32_t RemoveByKey(const std::string& key, const std::string& value) = 0;
};

// Policy is used without an object, so its ToItem, FromItem and JsonOf must be static; the address
// of its MakeItem goes to the inner list when that is built.
template <class Intf, class Policy>
class TypedJsonList : public JsonBindingOf<Intf> {
public:
  using ItemRef = typename Intf::ItemRef;
  using JsonBindingOf<Intf>::JsonBindingOf;

  // Without the reset the kept list would go on serving the JSON it was made over; after it, the
  // next operation builds a list from what GetJson then returns.
  void Clear() override {
    list_ = nullptr;
    JsonBindingOf<Intf>::Clear();
  }
  int32_t Count() override { return List()->Count(); }
  ItemRef Items(int32_t index) override { return Policy::ToItem(List()->Items(index)); }
  ItemRef FindByKey(const std::string& key, const std::string& value) override {
    return Policy::ToItem(List()->FindByKey(key, value));
  }
  void Put(int32_t index, const ItemRef& item) override { List()->Put(index, Policy::FromItem(item)); }
  void PutByKey(const std::string& key, const std::string& value, const ItemRef& item) override {
    List()->PutByKey(key, value, Policy::FromItem(item));
  }
  ItemRef First() override { return Policy::ToItem(List()->First()); }
  ItemRef Last() override { return Policy::ToItem(List()->Last()); }
  ItemRef Add() override { return Policy::ToItem(List()->Add()); }
  ItemRef Insert(int32_t index) override { return Policy::ToItem(List()->Insert(index)); }
  void Delete(int32_t index) override { List()->Delete(index); }
  // The inner list does not know Item, so it is searched by the JSON behind the item; Remove works
  // the same way.
  int32_t IndexOf(const ItemRef& item) override { return List()->IndexOfJson(Policy::JsonOf(item)); }
  int32_t IndexOfKey(const std::string& key, const std::string& value) override {
    return List()->IndexOfKey(key, value);
  }
  int32_t Remove(const ItemRef& item) override { return List()->RemoveJson(Policy::JsonOf(item)); }
  int32_t RemoveByKey(const std::string& key, const std::string& value) override {
    return List()->RemoveByKey(key, value);
  }

private:
  rtl::ComPtr<TJsonDataBindingList> List() {
    // GetJson needs this-> because the base class depends on Intf, and an unqualified name would
    // not be looked up there.
    if (!list_) list_ = rtl::MakeCom<TJsonDataBindingList>(this->GetJson(), &Policy::MakeItem);
    return list_;
  }

  // Null until the first operation and again after Clear.
  rtl::ComPtr<TJsonDataBindingList> list_;
};

}  // namespace ostrane::appsetup
