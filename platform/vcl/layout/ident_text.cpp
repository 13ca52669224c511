/*
 * Converts between 32-bit values and their identifiers in a table the caller supplies, where the
 * first matching entry wins and integer text is the fallback in both directions.
 */
#include "vcl/layout/ident_text.h"

#include <utility>

#include "rtl/ascii_name.h"
#include "rtl/property_text.h"

namespace vcl {

std::string IdentOrIntegerText(int32_t value, std::span<const IdentEntry> table) {
  for (const IdentEntry& e : table) {
    if (e.value == value) return std::string(e.name);
  }
  return rtl::property_text::FromInteger(value);
}

int32_t IdentOrIntegerValue(std::string_view text, std::span<const IdentEntry> table) {
  for (const IdentEntry& e : table) {
    if (rtl::SameAsciiName(e.name, text)) return e.value;
  }
  int64_t value = rtl::property_text::ToInteger(text);
  // Colours are written as unsigned 32-bit values too ($FF000005): keep their bits.
  if (value >= INT32_MIN && value <= static_cast<int64_t>(UINT32_MAX)) {
    // $FF000005 is 4278190085, which passes the range test and becomes -16777211 with the same
    // bits; -1 stays -1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  rtl::property_text::ThrowOutOfRange(text);
}

}  // namespace vcl
