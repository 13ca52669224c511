#pragma once
// A property value of a layout file: a number, a string, a name (enumeration value, colour, event handler,
// component reference), a set of names, a list of values, a collection of items, or binary data.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

enum class LayoutValueKind { Integer, Float, String, Identifier, Set, List, Collection, Binary };

std::string_view LayoutValueKindName(LayoutValueKind kind);

class LayoutValue;
struct LayoutProperty;

// One item of a collection ("item ... end"): its properties in file order.
struct LayoutCollectionItem {
  std::vector<LayoutProperty> properties;
  std::optional<int64_t> index;  // "item [2]"
  int line = 0;

  // The property of that path, ignoring ASCII case; null when the item does not set it.
  const LayoutValue* Find(std::string_view path) const;
  bool operator==(const LayoutCollectionItem&) const;
};

class LayoutValue {
public:
  LayoutValue() = default;  // the integer 0

  static LayoutValue Integer(int64_t value);
  static LayoutValue Float(double value);
  static LayoutValue String(std::string utf8);
  static LayoutValue Identifier(std::string name);
  static LayoutValue Set(std::vector<std::string> names);
  static LayoutValue List(std::vector<LayoutValue> items);
  static LayoutValue Collection(std::vector<LayoutCollectionItem> items);
  static LayoutValue Binary(std::vector<uint8_t> bytes);

  LayoutValueKind Kind() const { return kind_; }
  bool Is(LayoutValueKind kind) const { return kind_ == kind; }

  // Each accessor raises rtl::EConvertError when the value is of another kind.
  int64_t AsInteger() const;
  double AsFloat() const;  // a Float, or an Integer widened
  const std::string& AsString() const;
  const std::string& AsIdentifier() const;
  const std::vector<std::string>& AsSet() const;
  const std::vector<LayoutValue>& AsList() const;
  const std::vector<LayoutCollectionItem>& AsCollection() const;
  const std::vector<uint8_t>& AsBinary() const;
  // A list of strings, as "Items.Strings = ('a' 'b')" holds.
  std::vector<std::string> AsStrings() const;

  // The text form rtl::PropertyTable reads: numbers as digits, strings as they are, names as written,
  // sets as "[a,b]". Lists, collections and binary data have none and raise rtl::EConvertError.
  std::string ToPropertyText() const;

  bool operator==(const LayoutValue& other) const;

private:
  template <class T>
  static LayoutValue Make(LayoutValueKind kind, T LayoutValue::*member, T value);
  [[noreturn]] void ThrowNot(LayoutValueKind wanted) const;
  void Expect(LayoutValueKind wanted) const {
    if (kind_ != wanted) ThrowNot(wanted);
  }

  LayoutValueKind kind_ = LayoutValueKind::Integer;
  int64_t integer_ = 0;
  double float_ = 0;
  std::string text_;                  // String, Identifier
  std::vector<std::string> names_;    // Set
  std::vector<LayoutValue> list_;     // List
  std::vector<LayoutCollectionItem> items_;  // Collection
  std::vector<uint8_t> bytes_;        // Binary
};

// "Name = value" in an object or collection item; the path may be dotted ("Font.Style").
struct LayoutProperty {
  std::string path;
  LayoutValue value;
  int line = 0;

  // Line numbers are where the text stood, not part of the value: they are not compared.
  bool operator==(const LayoutProperty& other) const { return path == other.path && value == other.value; }
};

// The property of that path in a list, ignoring ASCII case; null if absent.
const LayoutProperty* FindLayoutProperty(const std::vector<LayoutProperty>& properties, std::string_view path);

}  // namespace vcl
