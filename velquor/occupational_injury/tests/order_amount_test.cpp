// The order count as typed and the amount it gives, in exact decimals.

#include <gtest/gtest.h>

#include <string>

#include "velquor/occupational_injury/order_amount.h"

namespace velquor {
namespace {

// Covers both range limits: 2147483647 is the largest count kept, 2147483648 gives 0, and twenty
// nines are refused by length before any conversion. Commas are dropped wherever they stand, while
// "2.5" and "1e3" fail the digit check.
TEST(OrderAmountTest, TypedCountsBecomeWholeNumbersOrZero) {
  const struct {
    const char* typed;
    int32_t count;
  } cases[] = {{"1,200", 1200},       {" 3 ", 3},       {"-5", 0},          {"2.5", 0},
               {"abc", 0},            {"", 0},          {"1,2,0,0", 1200},  {"+7", 7},
               {"2147483647", 2147483647}, {"2147483648", 0}, {"99999999999999999999", 0}, {"1e3", 0}};
  for (const auto& c : cases) EXPECT_EQ(OrderCount(c.typed), c.count) << c.typed;
}

// The 0.125 and 0.124 cases fix the rounding on either side of half a cent. The largest case has
// 17 digits, more than a double can hold exactly here, so it would catch a change to floating
// point.
TEST(OrderAmountTest, AmountIsCountTimesStandardToTheCent) {
  const struct {
    int32_t count;
    const char* standard;
    const char* amount;
  } cases[] = {{3, "12.5", "37.50"},           {1200, "12.5", "15000.00"}, {3, "abc", "0.00"},
               {3, "", "0.00"},                {0, "12.5", "0.00"},        {1, "0.125", "0.13"},
               {1, "0.124", "0.12"},           {3, "0.1", "0.30"},         {7, "12", "84.00"},
               {2147483647, "99999.99", "214748343225163.53"}, {2, "-3", "0.00"}};
  for (const auto& c : cases) EXPECT_EQ(OrderAmount(c.count, c.standard), c.amount) << c.count << " x " << c.standard;
}

}  // namespace
}  // namespace velquor
