/*
 * Writes parsed layout values into the properties of live objects. WriteLayoutProperty offers the
 * value to the target's ReadLayoutProperty first and sets it as property text only if that
 * declines; ReadLayoutItem does this for each property of a collection item and adds the line and
 * path to errors.
 */
#include "vcl/layout/layout_property.h"

#include <cstdint>

#include "rtl/hex.h"
#include "rtl/property_table.h"
#include "rtl/property_text.h"

namespace vcl {

namespace {

// True for 2147483648 to 4294967295, the values that fit 32 bits only when unsigned.
bool IsUnsigned32(const LayoutValue& value) {
  if (!value.Is(LayoutValueKind::Integer)) return false;
  int64_t number = value.AsInteger();
  return number > INT32_MAX && number <= static_cast<int64_t>(UINT32_MAX);
}

bool HasText(const LayoutValue& value) {
  switch (value.Kind()) {
    case LayoutValueKind::List:
    case LayoutValueKind::Collection:
    case LayoutValueKind::Binary: return false;
    default: return true;
  }
}

}  // namespace

void WriteLayoutProperty(TPersistent& target, std::string_view path, const LayoutValue& value) {
  if (target.ReadLayoutProperty(path, value)) return;
  if (value.Is(LayoutValueKind::Binary)) {
    // Binary properties ("Picture.Data") take their bytes as hexadecimal text.
    const std::vector<uint8_t>& bytes = value.AsBinary();
    target.SetPropText(path, rtl::HexUpper(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    return;
  }
  if (!HasText(value)) {
    throw rtl::EPropertyError(target.ClassName() + " has no property " + std::string(path) + " that takes a " +
                              std::string(LayoutValueKindName(value.Kind())));
  }
  try {
    target.SetPropText(path, value.ToPropertyText());
  } catch (const rtl::EConvertError&) {
    // Tried only after the plain number was refused: $80000005 is 2147483653 and is written again
    // as -2147483643, the same 32 bits. For other values the first error goes on unchanged.
    if (!IsUnsigned32(value)) throw;
    auto bits = static_cast<int32_t>(static_cast<uint32_t>(value.AsInteger()));
    target.SetPropText(path, rtl::property_text::FromInteger(bits));
  }
}

void ReadLayoutItem(TPersistent& item, const LayoutCollectionItem& source) {
  for (const LayoutProperty& property : source.properties) {
    try {
      WriteLayoutProperty(item, property.path, property.value);
    } catch (const ELayoutItemError&) {
      // An error from a nested collection item already names the innermost property and its line,
      // so it passes through without another prefix.
      throw;
    } catch (const rtl::Exception& e) {
      throw ELayoutItemError(property.line, property.path + ": " + e.Message());
    }
  }
}

}  // namespace vcl
