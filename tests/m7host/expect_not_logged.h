#pragma once
// A run's personal texts (names, identity numbers, accounts, stretches of coded bodies) must reach no log,
// neither as given (UTF-8) nor in the gateway's GBK.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rtl/encoding.h"

namespace m7test {

// Every non-empty text held under one of the keys, anywhere in the document (a scenario's seeded persons).
inline void CollectTextsOf(const nlohmann::json& node, const std::set<std::string>& keys,
                           std::vector<std::string>& texts) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (keys.count(key) != 0 && value.is_string() && !value.get<std::string>().empty()) texts.push_back(value);
      CollectTextsOf(value, keys, texts);
    }
  } else if (node.is_array()) {
    for (const nlohmann::json& value : node) CollectTextsOf(value, keys, texts);
  }
}

inline void ExpectNotIn(const std::string& log, const std::vector<std::string>& texts, const std::string& logName) {
  for (const std::string& text : texts) {
    for (const std::string& coded : {text, rtl::Utf8ToGbkLossy(text)}) {
      EXPECT_EQ(log.find(coded), std::string::npos) << logName << ": " << text;
    }
  }
}

}  // namespace m7test
