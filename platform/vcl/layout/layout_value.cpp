/*
 * Implements the tagged value that layouts are made of. kind_ says which field holds the data;
 * String and Identifier share text_, and the other fields stay at their defaults. The static
 * factories all go through Make, the accessors check kind_ through Expect before handing out a
 * field, and comparison looks only at the field that kind_ selects. Lists and collections hold
 * further values, so copying and comparing them recurses.
 */
#include "vcl/layout/layout_value.h"

#include <algorithm>
#include <utility>

#include "rtl/ascii_name.h"
#include "rtl/exception.h"
#include "rtl/property_text.h"

namespace vcl {

std::string_view LayoutValueKindName(LayoutValueKind kind) {
  switch (kind) {
    case LayoutValueKind::Integer: return "Integer";
    case LayoutValueKind::Float: return "Float";
    case LayoutValueKind::String: return "String";
    case LayoutValueKind::Identifier: return "Identifier";
    case LayoutValueKind::Set: return "Set";
    case LayoutValueKind::List: return "List";
    case LayoutValueKind::Collection: return "Collection";
    case LayoutValueKind::Binary: return "Binary";
  }
  // Reached only by a number cast to the enum that matches none of its names.
  return "?";
}

// When a path occurs twice, the first one in file order is found. The pointer leads into the
// vector and is valid only until that changes.
const LayoutProperty* FindLayoutProperty(const std::vector<LayoutProperty>& properties, std::string_view path) {
  auto it = std::find_if(properties.begin(), properties.end(),
                         [&](const LayoutProperty& p) { return rtl::SameAsciiName(p.path, path); });
  return it == properties.end() ? nullptr : &*it;
}

const LayoutValue* LayoutCollectionItem::Find(std::string_view path) const {
  const LayoutProperty* property = FindLayoutProperty(properties, path);
  return property ? &property->value : nullptr;
}

// The item's line is left out, as it is for properties, so the same item read from another place
// compares equal. The order of the properties does count.
bool LayoutCollectionItem::operator==(const LayoutCollectionItem& other) const {
  return properties == other.properties && index == other.index;
}

// The caller pairs kind with the field that the accessor of that kind reads; a wrong pairing would
// compile when the types agree, as with text_, but yield the wrong kind.
template <class T>
LayoutValue LayoutValue::Make(LayoutValueKind kind, T LayoutValue::*member, T value) {
  LayoutValue v;
  v.kind_ = kind;
  v.*member = std::move(value);
  return v;
}

LayoutValue LayoutValue::Integer(int64_t value) { return Make(LayoutValueKind::Integer, &LayoutValue::integer_, value); }
LayoutValue LayoutValue::Float(double value) { return Make(LayoutValueKind::Float, &LayoutValue::float_, value); }
LayoutValue LayoutValue::String(std::string utf8) {
  return Make(LayoutValueKind::String, &LayoutValue::text_, std::move(utf8));
}
LayoutValue LayoutValue::Identifier(std::string name) {
  return Make(LayoutValueKind::Identifier, &LayoutValue::text_, std::move(name));
}
LayoutValue LayoutValue::Set(std::vector<std::string> names) {
  return Make(LayoutValueKind::Set, &LayoutValue::names_, std::move(names));
}
LayoutValue LayoutValue::List(std::vector<LayoutValue> items) {
  return Make(LayoutValueKind::List, &LayoutValue::list_, std::move(items));
}
LayoutValue LayoutValue::Collection(std::vector<LayoutCollectionItem> items) {
  return Make(LayoutValueKind::Collection, &LayoutValue::items_, std::move(items));
}
LayoutValue LayoutValue::Binary(std::vector<uint8_t> bytes) {
  return Make(LayoutValueKind::Binary, &LayoutValue::bytes_, std::move(bytes));
}

void LayoutValue::ThrowNot(LayoutValueKind wanted) const {
  throw rtl::EConvertError("Layout value is " + std::string(LayoutValueKindName(kind_)) + ", not " +
                           std::string(LayoutValueKindName(wanted)));
}

int64_t LayoutValue::AsInteger() const {
  Expect(LayoutValueKind::Integer);
  return integer_;
}

// Widening lets a whole number stand where a float is wanted: Integer 3 gives 3.0. Beyond 2^53 the
// result may be rounded.
double LayoutValue::AsFloat() const {
  if (kind_ == LayoutValueKind::Integer) return static_cast<double>(integer_);
  Expect(LayoutValueKind::Float);
  return float_;
}

const std::string& LayoutValue::AsString() const {
  Expect(LayoutValueKind::String);
  return text_;
}

const std::string& LayoutValue::AsIdentifier() const {
  Expect(LayoutValueKind::Identifier);
  return text_;
}

const std::vector<std::string>& LayoutValue::AsSet() const {
  Expect(LayoutValueKind::Set);
  return names_;
}

const std::vector<LayoutValue>& LayoutValue::AsList() const {
  Expect(LayoutValueKind::List);
  return list_;
}

const std::vector<LayoutCollectionItem>& LayoutValue::AsCollection() const {
  Expect(LayoutValueKind::Collection);
  return items_;
}

const std::vector<uint8_t>& LayoutValue::AsBinary() const {
  Expect(LayoutValueKind::Binary);
  return bytes_;
}

// An empty list gives no strings. One item that is not a String, even an Identifier, raises and
// nothing is returned.
std::vector<std::string> LayoutValue::AsStrings() const {
  std::vector<std::string> strings;
  for (const LayoutValue& item : AsList()) strings.push_back(item.AsString());
  return strings;
}

// A Set of akLeft and akTop becomes "[akLeft,akTop]", an empty one "[]". A String is returned
// without quotes, so its text cannot be told from an Identifier's.
std::string LayoutValue::ToPropertyText() const {
  switch (kind_) {
    case LayoutValueKind::Integer: return rtl::property_text::FromInteger(integer_);
    case LayoutValueKind::Float: return rtl::property_text::FromFloat(float_);
    case LayoutValueKind::String:
    case LayoutValueKind::Identifier: return text_;
    case LayoutValueKind::Set: {
      std::string text = "[";
      for (size_t i = 0; i < names_.size(); ++i) text += (i ? "," : "") + names_[i];
      return text + "]";
    }
    default:
      throw rtl::EConvertError("A layout " + std::string(LayoutValueKindName(kind_)) +
                               " value has no property text");
  }
}

// Kinds are never converted for comparison: Integer 1 and Float 1.0 differ, though AsFloat gives
// 1.0 for both. Set names are compared in order, so [a,b] and [b,a] differ too.
bool LayoutValue::operator==(const LayoutValue& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case LayoutValueKind::Integer: return integer_ == other.integer_;
    case LayoutValueKind::Float: return float_ == other.float_;
    case LayoutValueKind::String:
    case LayoutValueKind::Identifier: return text_ == other.text_;
    case LayoutValueKind::Set: return names_ == other.names_;
    case LayoutValueKind::List: return list_ == other.list_;
    case LayoutValueKind::Collection: return items_ == other.items_;
    case LayoutValueKind::Binary: return bytes_ == other.bytes_;
  }
  return false;
}

}  // namespace vcl
