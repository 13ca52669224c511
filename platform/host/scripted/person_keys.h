#pragma once
// The person keys of imported wage rows, in the rows' order, as the JSON array the scripted answers hold.

#include <nlohmann/json.hpp>

namespace host {

template <class Rows>
nlohmann::json PersonKeysOf(const Rows& rows) {
  nlohmann::json keys = nlohmann::json::array();
  for (const auto& row : rows) keys.push_back(row.personKey);
  return keys;
}

}  // namespace host
