#pragma once
// Reading a member of a JSON object given by a reply or a scenario.

#include <string>

#include <nlohmann/json.hpp>

namespace host {

// The member's array; an empty array when the object has no such member or it is not an array.
inline nlohmann::json MemberArray(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_array() ? *found : nlohmann::json::array();
}

}  // namespace host
