#include "velquor/employee/ygcbxx_rows.h"

#include <algorithm>

namespace velquor {

std::string QuotedKeyList(const nlohmann::json& keys, size_t first, size_t last) {
  std::string list;
  for (size_t index = first; index < last && index < keys.size(); ++index) {
    const std::string key = keys[index].is_string() ? keys[index].get<std::string>() : keys[index].dump();
    std::string quoted = "'";
    for (char c : key) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    list += (list.empty() ? "" : ",") + quoted + "'";
  }
  return list;
}

std::vector<int> TickColumns(const nlohmann::json& row, const std::vector<std::string>& types) {
  std::vector<int> columns;
  const auto codes = row.find("xzList");
  if (codes == row.end() || !codes->is_array()) return columns;
  for (const auto& code : *codes) {
    if (!code.is_string()) continue;
    const auto found = std::find(types.begin(), types.end(), code.get<std::string>());
    if (found != types.end()) columns.push_back(static_cast<int>(found - types.begin()));
  }
  return columns;
}

}  // namespace velquor
