#pragma once
// A run's personal texts (names, identity numbers, accounts, stretches of coded bodies) must reach no log,
// neither as given (UTF-8) nor in the gateway's GBK.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/encoding.h"

namespace m7test {

inline void ExpectNotIn(const std::string& log, const std::vector<std::string>& texts, const std::string& logName) {
  for (const std::string& text : texts) {
    for (const std::string& coded : {text, rtl::Utf8ToGbkLossy(text)}) {
      EXPECT_EQ(log.find(coded), std::string::npos) << logName << ": " << text;
    }
  }
}

}  // namespace m7test
