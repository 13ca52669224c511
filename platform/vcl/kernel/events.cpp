/*
 * Searches the caller's list in order for an event name, so the first of two equal names wins.
 */
#include "vcl/kernel/events.h"

#include "rtl/ascii_name.h"

namespace vcl {

TEventSlot FindEventSlot(std::string_view name, std::initializer_list<NamedEventSlot> slots) {
  for (const NamedEventSlot& s : slots) {
    if (rtl::SameAsciiName(s.name, name)) return s.slot;
  }
  return std::monostate{};
}

}  // namespace vcl
