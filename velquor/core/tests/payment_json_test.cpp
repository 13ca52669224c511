// Amount members as the payment and certificate grids show them: whatever JSON type the amount came in,
// and one rule for an amount that cannot be read.

#include "velquor/core/payment_json.h"

#include <gtest/gtest.h>

#include "common/amount_text.h"

namespace velquor {
namespace {

TEST(PaymentJsonTest, AmountMemberReadsTextOrNumberAndShowsUnreadableAsZero) {
  const struct {
    nlohmann::json row;
    const char* shown;
  } cases[] = {
      {{{"sjje", "1234567.891"}}, "1,234,567.89"},
      {{{"sjje", "1,234.5"}}, "1,234.50"},
      {{{"sjje", 1234.5}}, "1,234.50"},
      {{{"sjje", "-20"}}, "-20.00"},
      {{{"sjje", "壹佰元"}}, "0.00"},
      {{{"sjje", ""}}, "0.00"},
      {{{"sjje", nullptr}}, "0.00"},
      {{{"hjje", "300"}}, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::GroupedAmountText(MemberAmount(c.row, "sjje")), c.shown) << c.row.dump();
}

}  // namespace
}  // namespace velquor
