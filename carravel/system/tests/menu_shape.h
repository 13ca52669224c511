#pragma once
// Test support: a menu tree written as its codes, each item's children in brackets after it.

#include <string>

#include <nlohmann/json.hpp>

namespace carravel::testing {

inline std::string MenuShape(const nlohmann::json& items) {
  std::string shape;
  for (const auto& item : items) {
    shape += item["CODE"].get<std::string>();
    if (!item["subList"].empty()) shape += "[" + MenuShape(item["subList"]) + "]";
    shape += " ";
  }
  return shape;
}

}  // namespace carravel::testing
