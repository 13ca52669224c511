/*
 * Checks the conversions between amounts and texts: parsing text into a Currency, writing doubles
 * and Currency values with or without thousands commas, rounding, and comparing doubles. The tests
 * share no state; each feeds literal inputs to the functions and compares with exact results. Text
 * output has two decimals, and halves go away from zero as judged on the decimal digits, not on
 * the binary value.
 */
#include "common/amount_text.h"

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
  // Parsing already rounds to cents: 1,234.565 becomes 1234.57, held as 12345700. Commas are
  // dropped wherever they stand, so "1,2,3" reads as 123.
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
    // Starts at 99, a value no case expects, so a refused text must be seen to set the amount to
    // zero.
    Currency amount = Currency::FromScaled(99);
    EXPECT_EQ(TCommonUtils::TryStrToAmount(c.text, amount), c.ok) << c.text;
    EXPECT_EQ(amount.Scaled(), c.scaled) << c.text;
  }
}

// The sign does not count towards a group of three: -999 and -123456.7 get no comma right after
// the minus.
TEST(AmountTextTest, FormatAmount) {
  EXPECT_EQ(TCommonUtils::FormatAmount(999.5), "999.50");
  EXPECT_EQ(TCommonUtils::FormatAmount(-999), "-999.00");
  EXPECT_EQ(TCommonUtils::FormatAmount(1000), "1,000.00");
  EXPECT_EQ(TCommonUtils::FormatAmount(1234567.891), "1,234,567.89");
  EXPECT_EQ(TCommonUtils::FormatAmount(-1234.5), "-1,234.50");
  EXPECT_EQ(TCommonUtils::FormatAmount(-123456.7), "-123,456.70");
  EXPECT_EQ(TCommonUtils::FormatAmount(0), "0.00");
}

TEST(AmountTextTest, GroupedAndPlainTextsOfAnAmount) {
  struct Case {
    double amount;
    const char* grouped;
    const char* plain;
  };
  // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
  // 1.00. The carry in 999.995 lengthens the whole part, which then needs a comma.
  const Case cases[] = {
      {0, "0.00", "0.00"},
      {-0.0, "0.00", "0.00"},
      {-0.004, "0.00", "0.00"},  // no "-0.00"
      {-0.005, "-0.01", "-0.01"},
      {1.005, "1.01", "1.01"},  // half away from zero on the digits a clerk reads
      {2.675, "2.68", "2.68"},
      {-2.675, "-2.68", "-2.68"},
      {0.125, "0.13", "0.13"},
      {999.994, "999.99", "999.99"},
      {999.995, "1,000.00", "1000.00"},
      {-1234.5, "-1,234.50", "-1234.50"},
      {1234567.891, "1,234,567.89", "1234567.89"},
      {-123456789.1, "-123,456,789.10", "-123456789.10"},
      {100000000000.125, "100,000,000,000.13", "100000000000.13"},
      {123456789012345.67, "123,456,789,012,346.00", "123456789012346.00"},  // a double's fifteen digits
      {1e20, "1E20", "1E20"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroupedAmountText(c.amount), c.grouped) << c.amount;
    EXPECT_EQ(PlainAmountText(c.amount), c.plain) << c.amount;
  }
}

TEST(AmountTextTest, ACurrencyShowsAsItsValue) {
  struct Case {
    int64_t scaled;  // ten-thousandths
    const char* grouped;
    const char* plain;
  };
  // Four decimals are cut to two: 50 is 0.0050 and rounds up to 0.01, while 49 is 0.0049 and gives
  // 0.00.
  const Case cases[] = {
      {0, "0.00", "0.00"},
      {50, "0.01", "0.01"},
      {49, "0.00", "0.00"},
      {-50, "-0.01", "-0.01"},
      {12345650, "1,234.57", "1234.57"},
      {-12345649, "-1,234.56", "-1234.56"},
      {395700000, "39,570.00", "39570.00"},
      {12345678901234567, "1,234,567,890,123.46", "1234567890123.46"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroupedAmountText(Currency::FromScaled(c.scaled)), c.grouped) << c.scaled;
    EXPECT_EQ(PlainAmountText(Currency::FromScaled(c.scaled)), c.plain) << c.scaled;
  }
}

// A text that cannot be parsed gives an empty result, so it stays distinct from a real zero,
// "0.00".
TEST(AmountTextTest, FormatAmountText) {
  EXPECT_EQ(TCommonUtils::FormatAmountText(" 1,234.565 "), "1,234.57");
  EXPECT_EQ(TCommonUtils::FormatAmountText("1234567"), "1,234,567.00");
  EXPECT_EQ(TCommonUtils::FormatAmountText("abc"), "");
  EXPECT_EQ(TCommonUtils::FormatAmountText("12,3x"), "");
  EXPECT_EQ(TCommonUtils::FormatAmountText(""), "");
}

TEST(AmountTextTest, RoundHalfAwayFromZeroOnTheDigitsAClerkSees) {
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(1.005, 2), 1.01);
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(-2.675, 2), -2.68);
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(0.125, 2), 0.13);
  // Rounded in one step: going through three decimals would give 1234.565 and then 1234.57.
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(1234.5649, 2), 1234.56);
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(2.5, 0), 3.0);
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(-2.5, 0), -3.0);
  // This comparison treats -0.0 and 0.0 as equal, so the sign of the zero is not checked here.
  EXPECT_DOUBLE_EQ(TCommonUtils::RoundHalfAwayFromZero(-0.004, 2), 0.0);
}

TEST(AmountTextTest, SameFloat) {
  EXPECT_TRUE(TCommonUtils::SameFloat(0.1 + 0.2, 0.3));
  // Near 1 the tolerance lies between this gap of 0.00000009 and the 0.0000002 told apart below.
  EXPECT_TRUE(TCommonUtils::SameFloat(1.0, 1.00000009));
  EXPECT_FALSE(TCommonUtils::SameFloat(1.0, 1.0000002));
  EXPECT_FALSE(TCommonUtils::SameFloat(-1.0, -1.0000002));
}

}  // namespace
}  // namespace common
