#pragma once
// Numbers of a JSON row as the declaration lists show them.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// The member as a number; 0 when absent or not a number.
double RowDouble(const nlohmann::json& row, const char* key);
// The member as an amount: two decimals, "," between thousands.
std::string RowAmount(const nlohmann::json& row, const char* key);

}  // namespace velquor
