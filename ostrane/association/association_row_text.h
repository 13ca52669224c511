#pragma once
// A member of an association row as text: a string as it is, a number as written, anything else "".

#include <string>

#include <nlohmann/json.hpp>

namespace ostrane {

std::string RowText(const nlohmann::json& row, const std::string& key);

}  // namespace ostrane
