/*
 * Turns a JSON value, or a member looked up in an object, into text; strings come out bare,
 * without quotes or escapes.
 */
#include "rtl/json_member_text.h"

#include <nlohmann/json.hpp>

namespace rtl {

std::string JsonValueText(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

std::string JsonStringValue(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

std::string JsonMemberText(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return "";
  const auto found = object.find(key);
  // Null is caught here because JsonValueText would turn it into the text "null".
  if (found == object.end() || found->is_null()) return "";
  return JsonValueText(*found);
}

std::string JsonStringMember(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return "";
  const auto found = object.find(key);
  return found == object.end() ? std::string() : JsonStringValue(*found);
}

}  // namespace rtl
