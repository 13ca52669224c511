/*
 * Checks the spelling of amounts and whole numbers in Chinese capital numerals against tables of
 * expected texts, one for money with its yuan, jiao and fen, one for plain integers.
 */
#include "common/capital_amount.h"

#include "common/common_utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace common {
namespace {

TEST(CapitalAmountTest, Amounts) {
  struct Case {
    double amount;
    std::string capital;
  };
  // Amounts are rounded to the fen first: 1.005 becomes 1.01, while 0.004 and -0.004 both give a
  // plain zero without a sign. Up to 1e11 the amount is spelt out; one fen more, on either side of
  // zero, gives grouped digits.
  const std::vector<Case> cases = {
      {10.50, "壹拾元零伍角整"},
      {1.05, "壹元零伍分"},
      {0.30, "叁角整"},
      {100, "壹佰元整"},
      {-5.2, "负伍元贰角整"},
      {0.05, "伍分"},
      {0.01, "壹分"},
      {10.05, "壹拾元零伍分"},
      {1001, "壹仟零壹元整"},
      {10000, "壹万元整"},
      {100500, "壹拾万零伍佰元整"},
      {12345.67, "壹万贰仟叁佰肆拾伍元陆角柒分"},
      {100000000, "壹亿元整"},
      {10001000.5, "壹仟万壹仟元零伍角整"},
      {1.005, "壹元零壹分"},
      {0.004, "零"},
      {0, "零"},
      {-0.004, "零"},
      {1e11, "壹仟亿元整"},
      {1e11 + 0.01, "100,000,000,000.01"},
      {-(1e11 + 0.01), "-100,000,000,000.01"},
  };
  for (const Case& c : cases) EXPECT_EQ(TCommonUtils::AmountToCapital(c.amount), c.capital) << c.amount;
}

TEST(CapitalAmountTest, WholeNumbers) {
  struct Case {
    int64_t number;
    std::string capital;
  };
  // The smallest int64_t has no positive counterpart in its type, so simply negating it would
  // overflow.
  const std::vector<Case> cases = {
      {0, "零"},
      {10, "壹拾"},
      {1010, "壹仟零壹拾"},
      {10000000, "壹仟万"},
      {100000000, "壹亿"},
      {10001000, "壹仟万壹仟"},
      {100010000, "壹亿零壹万"},
      {1000000000000, "壹万亿"},
      {-7, "负柒"},
      {std::numeric_limits<int64_t>::min(),
       "负玖佰贰拾贰兆叁仟叁佰柒拾贰万零叁佰陆拾捌亿伍仟肆佰柒拾柒万伍仟捌佰零捌"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntegerToCapital(c.number), c.capital) << c.number;
}

}  // namespace
}  // namespace common
