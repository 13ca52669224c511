// Masked account numbers, the agreements a group is offered, their order in area "31", and the totals the
// payment dialogs add from the shown amounts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/json_member_text.h"
#include "velquor/payment/account_mask.h"
#include "velquor/payment/agreement_choices.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// The cases sit around the limit of four: "1234" stays readable, a fifth character brings the
// first star, and ten characters show six stars and the last four.
TEST(AccountMaskTest, AllButTheLastFourCharactersAreMasked) {
  struct {
    std::string number;
    std::string shown;
  } const maskCases[] = {
      {"", ""}, {"123", "123"}, {"1234", "1234"}, {"12345", "*2345"}, {"6217000012", "******0012"},
  };
  for (const auto& c : maskCases) EXPECT_EQ(MaskAccount(c.number), c.shown) << c.number;
  // The entry text puts the masked number in full-width brackets after the bank name; 16 digits
  // give 12 stars.
  EXPECT_EQ(AccountEntryText("工商银行", "6222020200112233"), "工商银行（************2233）");
}

// A basic group gets status "02" with mark "N", whatever the option. An annuity group needs the
// mark "Y": without the option "03" is turned down, with it "01" and "03" are offered too, while
// "04" stays out. A lower-case "y" counts as "Y".
TEST(AgreementFilterTest, StatusAndAnnuityMarkDecideWhatAGroupOfTheOfficeIsOffered) {
  struct {
    const char* status;
    const char* annuityMark;
    bool annuityGroup;
    bool annuityOption;
    bool offered;
  } const filterCases[] = {
      {"02", "N", false, false, true},  {"01", "N", false, false, false}, {"02", "Y", true, false, true},
      {"03", "Y", true, false, false},  {"01", "Y", true, true, true},    {"03", "y", true, true, true},
      {"04", "Y", true, true, false},   {"02", "N", true, true, false},   {"02", "N", false, true, true},
      {"02", "Y", false, true, false},  {"01", "N", false, true, false},
  };
  for (const auto& c : filterCases) {
    const auto agreement = testing::Agreement("14403050000", c.status, c.annuityMark, "6217000012");
    EXPECT_EQ(AgreementOffered(agreement, "14403050000", c.annuityGroup, c.annuityOption), c.offered)
        << c.status << " " << c.annuityMark << " " << c.annuityGroup << " " << c.annuityOption;
  }
  const auto agreement = testing::Agreement("14403050000", "02", "N", "6217000012");
  EXPECT_TRUE(AgreementOffered(agreement, "14403050000", false, false));
  // Status and mark still fit here, so the different office code alone turns the agreement down.
  EXPECT_FALSE(AgreementOffered(agreement, "14403060000", false, false));
  // A null list gives no agreements instead of an error.
  EXPECT_TRUE(OfferedAgreements(nullptr, "14403050000", false, false).empty());
}

TEST(AgreementFilterTest, BatchDeductionKindFiveComesFirstAndKindTwoBeforeUnknownKinds) {
  nlohmann::json agreements = nlohmann::json::array();
  // Deliberately unsorted, with "x" and "9" as the kinds that have no place in the order.
  for (const char* pkbz : {"2", "x", "0", "5", "3", "1", "4", "9"}) {
    auto agreement = testing::Agreement("14403050000", "02", "N", "62170000");
    agreement["pkbz"] = pkbz;
    agreements.push_back(agreement);
  }
  SortAgreementsByPkbz(agreements);
  std::vector<std::string> order;
  for (const auto& agreement : agreements) order.push_back(rtl::JsonMemberText(agreement, "pkbz"));
  ASSERT_EQ(order.size(), 8u);
  // Stops after six because the last two share the sort key "999"; their order between themselves
  // is left open, and the key is checked instead.
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 6),
            (std::vector<std::string>{"5", "3", "1", "0", "4", "2"}));
  EXPECT_EQ(rtl::JsonMemberText(agreements[6], "sortKey"), "999");
  EXPECT_EQ(rtl::JsonMemberText(agreements[7], "sortKey"), "999");
}

// Separators are dropped on reading and put back in the result: 1,234.50 plus 10.00 gives
// 1,244.50. In the third case one cent carries through all nine digits.
TEST(ShownTotalsTest, GroupSeparatorsAreIgnoredAndNoNumberCountsZero) {
  EXPECT_EQ(TotalOfShownAmounts("1,234.50", "10.00"), "1,244.50");
  EXPECT_EQ(TotalOfShownAmounts("abc", "10.05"), "10.05");
  EXPECT_EQ(TotalOfShownAmounts("9,999,999.99", "0.01"), "10,000,000.00");
  EXPECT_EQ(MemberInt({{"jkzt", "3"}}, "jkzt", -1), 3);
  // The text must be an integer as a whole: "3a" gives the fallback -1, not its leading 3, so
  // SortRowOutcomes would count such a row as failed.
  EXPECT_EQ(MemberInt({{"jkzt", "3a"}}, "jkzt", -1), -1);
}

}  // namespace
}  // namespace velquor
