/*
 * Turns numeric codes into text by using the code as an index into a fixed table, one table for
 * each function.
 */
#include "carravel/transport/shared_state/share_data_names.h"

#include <array>

namespace carravel {

namespace {

template <size_t N>
std::string NameOf(const std::array<const char*, N>& names, uint8_t code) {
  // An unsigned code needs just the upper check: view state 5 gives "ready", 6 gives "".
  return code < names.size() ? names[code] : "";
}

}  // namespace

std::string ViewKindName(uint8_t kind) {
  // The position is the code, so an entry put in the middle would rename those after it.
  static const std::array<const char*, 7> names = {"MainForm", "Module", "tip", "confirm", "custom", "winform",
                                                   "inputform"};
  return NameOf(names, kind);
}

std::string ViewStateName(uint8_t state) {
  static const std::array<const char*, 6> names = {"starting", "active", "stoping", "stoped", "busy", "ready"};
  return NameOf(names, state);
}

std::string ControlTypeName(uint8_t type) {
  static const std::array<const char*, 8> names = {"button", "label", "edit", "combobox", "memo", "radio",
                                                   "checkbox", "value"};
  return NameOf(names, type);
}

}  // namespace carravel
