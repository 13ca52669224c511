#pragma once
// The employee list's keys and rows: the keys of a page as the employee service takes them, and the
// insurance-type columns an employee row ticks or dates.

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// Keys first..last-1, each single-quoted with inner quotes doubled, joined with ",".
std::string QuotedKeyList(const nlohmann::json& keys, size_t first, size_t last);
// The same for keys made only of ASCII letters and digits; any other key is left out, so that no key can
// break out of its quotes.
std::string PlainQuotedKeyList(const nlohmann::json& keys, size_t first, size_t last);
// The indexes in types of the row's "xzList" codes; codes not among the types are left out.
std::vector<int> TickColumns(const nlohmann::json& row, const std::vector<std::string>& types);
// A stopped employee's cell of an insurance type: the "max_tzjfrq" of the type's "xzList" entry, "— —"
// when the employee has none.
std::string StopDateCell(const nlohmann::json& row, const std::string& type);

}  // namespace velquor
