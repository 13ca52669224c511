#pragma once
// A member of a menu or homepage file read only when it is a string.

#include <string>

#include <nlohmann/json.hpp>

namespace carravel {

// The member's string; "" when it is absent or not a string.
inline std::string JsonStringMember(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace carravel
