#pragma once
// A list of items that a control owns and that layouts fill (status panels, grid rows and columns...):
// items are made by Add, reached by index and tell the list's OnChange when they or the list change.
// Item needs a default constructor and a std::function<void()> OnChange member.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rtl/exception.h"
#include "vcl/kernel/object.h"

namespace vcl {

template <class Item>
class ItemList {
public:
  // itemName names the items in errors ("Status panel").
  explicit ItemList(std::string itemName) : itemName_(std::move(itemName)) {}
  ItemList(const ItemList&) = delete;
  ItemList& operator=(const ItemList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  // rtl::EOutOfRange outside 0..Count-1.
  Item& Items(int index) const {
    if (index < 0 || index >= Count()) {
      throw rtl::EOutOfRange(itemName_ + " index out of bounds (" + std::to_string(index) + ")");
    }
    return *items_[static_cast<size_t>(index)];
  }
  Item& Add() {
    items_.emplace_back(vcl::Create<Item>());
    items_.back()->OnChange = [this] { Changed(); };
    Changed();
    return *items_.back();
  }
  void Delete(int index) {
    Items(index);
    items_.erase(items_.begin() + index);
    Changed();
  }
  void Clear() {
    items_.clear();
    Changed();
  }

  std::function<void()> OnChange;

protected:
  void Changed() {
    if (OnChange) OnChange();
  }

private:
  std::string itemName_;
  std::vector<std::unique_ptr<Item, Freer>> items_;
};

}  // namespace vcl
