#pragma once
// The array member of a JSON object; an empty array when the value is no object or the member is missing
// or no array.

#include <nlohmann/json.hpp>

namespace velquor {

inline const nlohmann::json& ArrayMemberOrEmpty(const nlohmann::json& object, const char* key) {
  static const nlohmann::json empty = nlohmann::json::array();
  if (!object.is_object()) return empty;
  const auto found = object.find(key);
  return found != object.end() && found->is_array() ? *found : empty;
}

}  // namespace velquor
