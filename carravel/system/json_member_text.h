#pragma once
// Members of a JSON object (a rule file, a reply) read as text, whatever JSON type they came in.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace carravel {

// The member's string; a number or other value as its JSON text; "" when absent or null.
std::string JsonMemberText(const nlohmann::json& object, const char* name);
// The member's string; "" when it is absent or not a string (a menu or homepage file's optional texts).
std::string JsonStringMember(const nlohmann::json& object, const char* name);

}  // namespace carravel
