#include "common/common_utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace common {
namespace {

TEST(AmountTextTest, TryStrToAmount) {
  struct Case {
    std::string text;
    bool ok;
    int64_t scaled;  // ten-thousandths
  };
  const std::vector<Case> cases = {
      {"  1,234.565 ", true, 12345700},
      {"1,2,3", true, 1230000},
      {"-0.005", true, -100},
      {"0.004", true, 0},
      {"1e3", true, 10000000},
      {"123.25", true, 1232500},
      {"-7", true, -70000},
      {"0012.3", true, 123000},
      {"-0.00", true, 0},
      {"12345678901.25", true, 123456789012500},
      {"999999999999999", false, 0},  // beyond the currency range
      {"1.2.3", false, 0},
      {"-", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"abc", false, 0},
      {"12元", false, 0},
      {"1e20", false, 0},  // beyond the currency range
  };
  for (const Case& c : cases) {
    Currency amount = Currency::FromScaled(99);
    EXPECT_EQ(TCommonUtils::TryStrToAmount(c.text, amount), c.ok) << c.text;
    EXPECT_EQ(amount.Scaled(), c.scaled) << c.text;
  }
}

TEST(AmountTextTest, FormatAmount) {
  EXPECT_EQ(TCommonUtils::FormatAmount(999.5), "999.50");
  EXPECT_EQ(TCommonUtils::FormatAmount(-999), "-999.00");
  EXPECT_EQ(TCommonUtils::FormatAmount(1000), "1,000.00");
  EXPECT_EQ(TCommonUtils::FormatAmount(1234567.891), "1,234,567.89");
  EXPECT_EQ(TCommonUtils::FormatAmount(-1234.5), "-1,234.50");
  EXPECT_EQ(TCommonUtils::FormatAmount(-123456.7), "-123,456.70");
  EXPECT_EQ(TCommonUtils::FormatAmount(0), "0.00");
}

TEST(AmountTextTest, FormatAmountText) {
  EXPECT_EQ(TCommonUtils::FormatAmountText(" 1,234.565 "), "1,234.57");
  EXPECT_EQ(TCommonUtils::FormatAmountText("1234567"), "1,234,567.00");
  EXPECT_EQ(TCommonUtils::FormatAmountText("abc"), "abc");
  EXPECT_EQ(TCommonUtils::FormatAmountText("12,3x"), "12,3x");
  EXPECT_EQ(TCommonUtils::FormatAmountText(""), "");
}

TEST(AmountTextTest, RoundHalfAwayFromZeroOnTheDigitsAClerkSees) {
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(1.005, 2), 1.01);
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(-2.675, 2), -2.68);
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(0.125, 2), 0.13);
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(1234.5649, 2), 1234.56);
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(2.5, 0), 3.0);
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(-2.5, 0), -3.0);
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(-0.004, 2), 0.0);
}

TEST(AmountTextTest, SameFloat) {
  EXPECT_TRUE(TCommonUtils::SameFloat(0.1 + 0.2, 0.3));
  EXPECT_TRUE(TCommonUtils::SameFloat(1.0, 1.00000009));
  EXPECT_FALSE(TCommonUtils::SameFloat(1.0, 1.0000002));
  EXPECT_FALSE(TCommonUtils::SameFloat(-1.0, -1.0000002));
}

}  // namespace
}  // namespace common
