/*
 * Matches obsolete property names and converts stored layout values to plain C++ ones.
 */
#include "controls/brel_old_prop_reader.h"

#include "rtl/ascii_name.h"
#include "rtl/property_text.h"

namespace controls {

bool TBrelOldPropReader::Discard(std::string_view path, std::initializer_list<std::string_view> obsolete) {
  for (std::string_view name : obsolete) {
    if (rtl::SameAsciiName(path, name)) return true;
  }
  return false;
}

bool TBrelOldPropReader::ReadBoolean(const vcl::LayoutValue& value) {
  return rtl::property_text::ToBoolean(value.ToPropertyText());
}

int TBrelOldPropReader::ReadIdent(const vcl::LayoutValue& value, const std::vector<std::string>& names) {
  // The position in names is the ordinal, so their order matters: with ArrowDirectionNames(),
  // adTop gives 1 and adRight 4.
  return static_cast<int>(rtl::property_text::ToEnum(value.AsIdentifier(), names));
}

}  // namespace controls
