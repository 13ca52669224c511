#pragma once
// The employee list's keys and rows: the keys of a page as the employee service takes them, and the
// insurance-type columns an employee row ticks.

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// Keys first..last-1, each single-quoted with inner quotes doubled, joined with ",".
std::string QuotedKeyList(const nlohmann::json& keys, size_t first, size_t last);
// The indexes in types of the row's "xzList" codes; codes not among the types are left out.
std::vector<int> TickColumns(const nlohmann::json& row, const std::vector<std::string>& types);

}  // namespace velquor
