#pragma once
// A member of a JSON object read as text, as lists, messages and stand-ins show it whatever JSON type the
// member came in.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rtl {

// The value's string; any other value, null included, as its compact JSON text.
std::string JsonValueText(const nlohmann::json& value);

// The value's string; "" when it is no string.
std::string JsonStringValue(const nlohmann::json& value);

// The member's string; a number, flag, array or object as its compact JSON text; "" when the value is no
// object, or the member is absent or null.
std::string JsonMemberText(const nlohmann::json& object, std::string_view key);

// The member's string; "" when the value is no object, or the member is absent or no string.
std::string JsonStringMember(const nlohmann::json& object, std::string_view key);

}  // namespace rtl
