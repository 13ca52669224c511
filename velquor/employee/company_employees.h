#pragma once
// The company's employees as the host's employee service lists them (none when it answers no array).

#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

std::vector<nlohmann::json> CompanyEmployees();

}  // namespace velquor
