/*
 * Pins the text arithmetic for refund amounts: exact sums and differences without trailing zeros,
 * and the reading of amounts from JSON rows.
 */
#include "velquor/refund/refund_amount.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace velquor {
namespace {

struct RefundAmountSum {
  const char* a;
  const char* b;
  const char* sum;
};

TEST(RefundAmountTest, SumsAreExactDecimalsAndUnreadableSidesCountAsZero) {
  // Amounts have six decimals and a 64-bit range, so 9223372036854.775807 is the largest. A sum
  // beyond it returns the left side unchanged. Exponents, thousands separators and numbers too
  // large to hold read as zero, while "3." and ".5" are accepted.
  const RefundAmountSum cases[] = {
      {"0.1", "0.2", "0.3"},
      {"12.50", "0", "12.5"},
      {"0", "", "0"},
      {"100", "-0.01", "99.99"},
      {"abc", "5", "5"},
      {"1e5", "1", "1"},
      {"3.", ".5", "3.5"},
      {"+2", "0.000001", "2.000001"},
      {"1", "0.0000001", "1"},
      {"1", "1,000.00", "1"},
      {"9223372036853", "1", "9223372036854"},
      {"9223372036854", "1", "9223372036854"},
      {"9223372036854.775807", "0.000001", "9223372036854.775807"},
      {"99999999999999999999", "7", "7"},
      {"-", "1.", "1"},
  };
  for (const RefundAmountSum& entry : cases) {
    EXPECT_EQ(AddRefundAmounts(entry.a, entry.b), entry.sum) << entry.a << " + " << entry.b;
  }
  EXPECT_EQ(SubtractRefundAmounts("100.30", "0.3"), "100");
  EXPECT_EQ(SubtractRefundAmounts("1", "2.25"), "-1.25");
}

// A flag, a missing key or a row that is no object gives an empty text, which the sums then count
// as zero.
TEST(RefundAmountTest, MembersReadTextsAndNumbersOnly) {
  const nlohmann::json row = {{"text", "1.20"}, {"number", 3}, {"flag", true}};
  EXPECT_EQ(RefundAmountMember(row, "text"), "1.20");
  EXPECT_EQ(RefundAmountMember(row, "number"), "3");
  EXPECT_EQ(RefundAmountMember(row, "flag"), "");
  EXPECT_EQ(RefundAmountMember(row, "absent"), "");
  EXPECT_EQ(RefundAmountMember(nlohmann::json::array(), "text"), "");
}

}  // namespace
}  // namespace velquor
