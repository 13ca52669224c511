#pragma once
// Members of the rule files read as text, whatever JSON type the file gave them.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace carravel {

// The member's string; a number or other value as its JSON text; "" when absent or null.
std::string JsonMemberText(const nlohmann::json& object, const char* name);

}  // namespace carravel
