// The batch change by percentage in fixed point: exact cents, rounded half away from zero, and no result
// outside the currency range.

#include "velquor/wage/wage_percent.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velquor {
namespace {

TEST(WageByPercentTest, CentsAreRoundedHalfAwayFromZero) {
  struct Case {
    double wage, percent, expected;
  };
  const Case cases[] = {{3000, 110, 3300},       {1234.57, 110, 1358.03}, {0.05, 50, 0.03},
                        {-0.05, 50, -0.03},      {0.15, 10, 0.02},        {100.01, 33.33, 33.33},
                        {0, 250, 0},             {2500.5, 100, 2500.5},   {19.99, 0.5, 0.1},
                        {1.005, 100, 1.01}};
  for (const Case& c : cases) {
    const std::optional<double> result = WageByPercent(c.wage, c.percent);
    ASSERT_TRUE(result.has_value()) << c.wage << " " << c.percent;
    EXPECT_EQ(*result, c.expected) << c.wage << " " << c.percent;
  }
}

TEST(WageByPercentTest, NoResultOutsideTheCurrencyRange) {
  EXPECT_FALSE(WageByPercent(900000000000.0, 1000000).has_value());
  EXPECT_FALSE(WageByPercent(1e16, 100).has_value());
  EXPECT_FALSE(WageByPercent(std::nan(""), 100).has_value());
  EXPECT_FALSE(WageByPercent(3000, std::numeric_limits<double>::infinity()).has_value());
  EXPECT_TRUE(WageByPercent(900000000000.0, 100).has_value());
}

}  // namespace
}  // namespace velquor
