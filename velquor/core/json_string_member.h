#pragma once
// A text member of a JSON object as the lists show it.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// The member's text; "" when the value is no object, or the member is missing or no text.
inline std::string StringMember(const nlohmann::json& object, const std::string& key) {
  if (!object.is_object()) return "";
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace velquor
