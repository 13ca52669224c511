/*
 * Turns JSON keys and employee rows into the quoted lists, column indexes and cell texts that the
 * lists need, keeping no state. PlainQuotedKeyList filters its range and leaves the quoting to
 * QuotedKeyList. TickColumns and StopDateCell both read "xzList", but the first expects plain code
 * strings in it and the second expects objects.
 */
#include "velquor/employee/ygcbxx_rows.h"

#include <algorithm>

#include "rtl/json_member_text.h"
#include "velquor/core/record_text.h"

namespace velquor {

std::string QuotedKeyList(const nlohmann::json& keys, size_t first, size_t last) {
  std::string list;
  // A last beyond the end is cut to the size, and an empty range gives "". Keys a and b'c with the
  // range 0 to 5 give 'a','b''c'.
  for (size_t index = first; index < last && index < keys.size(); ++index) {
    const std::string key = rtl::JsonValueText(keys[index]);
    std::string quoted = "'";
    for (char c : key) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    list += (list.empty() ? "" : ",") + quoted + "'";
  }
  return list;
}

std::string PlainQuotedKeyList(const nlohmann::json& keys, size_t first, size_t last) {
  nlohmann::json plain = nlohmann::json::array();
  // The range counts positions before filtering, so the list can hold fewer than last - first
  // keys.
  for (size_t index = first; index < last && index < keys.size(); ++index) {
    if (!keys[index].is_string()) continue;
    const std::string& key = keys[index].get_ref<const std::string&>();
    const bool safe = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    if (safe) plain.push_back(key);
  }
  return QuotedKeyList(plain, 0, plain.size());
}

std::vector<int> TickColumns(const nlohmann::json& row, const std::vector<std::string>& types) {
  std::vector<int> columns;
  const auto codes = row.find("xzList");
  if (codes == row.end() || !codes->is_array()) return columns;
  for (const auto& code : *codes) {
    if (!code.is_string()) continue;
    const auto found = std::find(types.begin(), types.end(), code.get<std::string>());
    // The indexes follow the order of the row's codes, and a repeated code gives a repeated index.
    if (found != types.end()) columns.push_back(static_cast<int>(found - types.begin()));
  }
  return columns;
}

std::string StopDateCell(const nlohmann::json& row, const std::string& type) {
  const auto entries = row.find("xzList");
  if (entries != row.end() && entries->is_array()) {
    for (const auto& entry : *entries) {
      // The first matching entry decides. An entry without the code yields null, which equals no
      // type.
      if (!entry.is_object() || entry.value("xzlx_dm", nlohmann::json()) != type) continue;
      return RecordText(entry, "max_tzjfrq");
    }
  }
  return "— —";
}

}  // namespace velquor
