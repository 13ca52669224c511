/*
 * Pins the sign CompareVersions returns, exactly -1, 0 or 1, in both directions, as sorting needs
 * a consistent order.
 */
#include "pellidor/upgrade/version_order.h"

#include <gtest/gtest.h>

namespace pellidor {
namespace {

// Leading zeros do not count, a missing part sorts before 0, and letters ignore case. 2a is above
// 10 because they compare as text, and a twenty-digit part must not overflow.
TEST(VersionOrderTest, DottedPartsCompareAsNumbersOrText) {
  struct {
    const char* a;
    const char* b;
    int order;
  } const versionPairs[] = {
      {"1.9", "1.10", -1}, {"2.10", "2.1", 1}, {"1.0", "1.0", 0},  {"01.2", "1.2", 0},
      {"1", "1.0", -1},    {"", "0", -1},      {"", "", 0},         {"1.a", "1.B", -1},
      {"1.b", "1.B", 0},   {"1.2a", "1.10", 1}, {"99999999999999999999.1", "3.1", 1},
  };
  for (const auto& pair : versionPairs) {
    EXPECT_EQ(CompareVersions(pair.a, pair.b), pair.order) << pair.a << " vs " << pair.b;
    EXPECT_EQ(CompareVersions(pair.b, pair.a), -pair.order) << pair.b << " vs " << pair.a;
  }
}

}  // namespace
}  // namespace pellidor
