#pragma once
// Setting one property of a layout on an object: the object's own reading first (ReadLayoutProperty:
// lists of strings, collections, binary data), else the value's text through the class's property table.
// Integers are 32 bits in the original's layouts, so one written unsigned ($FFFFFFFF) that a property
// refuses as too large is read as the signed value of the same bits.

#include <string>
#include <string_view>

#include "rtl/exception.h"
#include "vcl/layout/layout_value.h"
#include "vcl/kernel/object.h"

namespace vcl {

// rtl::EPropertyError for an unknown property or a value the property does not take; rtl::EConvertError
// for malformed text.
void WriteLayoutProperty(TPersistent& target, std::string_view path, const LayoutValue& value);

// A property of a collection item that could not be set, at its line; the layout reader names the file.
class ELayoutItemError : public rtl::Exception {
public:
  ELayoutItemError(int line, const std::string& reason) : rtl::Exception(reason), line_(line) {}
  int Line() const { return line_; }

private:
  int line_;
};

// Sets every property of a collection item on item, in file order, for classes that read collections in
// ReadLayoutProperty. Raises ELayoutItemError naming the failing property.
void ReadLayoutItem(TPersistent& item, const LayoutCollectionItem& source);

}  // namespace vcl
