#pragma once
// The text a picker shows for a JSON element: its member named by the display member when that is a
// text, else "".

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

std::string JsonDisplayText(const nlohmann::json& element, const std::string& displayMember);

}  // namespace velquor
