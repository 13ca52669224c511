/*
 * Publishes the person item's fields by name, so that generic property code can read and write the
 * same strings as the typed accessors.
 */
#include "carravel/services/ryxx/ryxx_items.h"

#include <iterator>
#include <utility>

namespace carravel {

const common::BusinessPropertyTableBase& TGzrksfxxItem::PublishedProperties() const {
  // The property names in the order of the item's values.
  static constexpr const char* kNames[] = {"extra", "xm", "zjhm", "errorCode", "errorMessage"};
  // Checks only the number of names; their order must be kept equal to Field by hand.
  static_assert(std::size(kNames) == kFieldCount);
  static const auto table = [] {
    common::BusinessPropertyTable<TGzrksfxxItem> t("TGzrksfxxItem", TBusinessObject::Table());
    for (size_t i = 0; i < std::size(kNames); ++i) {
      // The index is captured by value, since the accessors outlive the loop.
      t.AddString(kNames[i], [i](const TGzrksfxxItem& item) { return item.values_[i]; },
                  [i](TGzrksfxxItem& item, std::string value) { item.values_[i] = std::move(value); });
    }
    return t;
  }();
  return table;
}

}  // namespace carravel
