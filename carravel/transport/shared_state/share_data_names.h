#pragma once
// The names the shared state writes for the codes of view kinds, view states and control types; a code
// without a name gives "".

#include <cstdint>
#include <string>

namespace carravel {

// Control types.
constexpr uint8_t kControlLabel = 1;
constexpr uint8_t kControlValue = 7;

std::string ViewKindName(uint8_t kind);
std::string ViewStateName(uint8_t state);
std::string ControlTypeName(uint8_t type);

}  // namespace carravel
