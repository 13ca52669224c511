#pragma once
// Test support: the scripted answer of a polled payment-records query, ready after the given passes.

#include <initializer_list>

#include <nlohmann/json.hpp>

namespace velquor::testing {

// A list, not a json: a braced single record would initialise a json as a copy of that record.
inline nlohmann::json PolledRecords(int polls, std::initializer_list<nlohmann::json> records) {
  nlohmann::json list = nlohmann::json::array();
  for (const nlohmann::json& record : records) list.push_back(record);
  return {{"polls", polls}, {"result", 0}, {"out", {{"records", list}}}};
}

}  // namespace velquor::testing
