/*
 * Pins down three display rules of the refund viewer: the masking of account numbers, the cycle of
 * review sort orders and the text of the refunded total. Each rule is called directly on literal
 * JSON or text, without a form or service. The sort test feeds each returned mode into the next
 * call, so its steps depend on their order.
 */
#include "rtl/json_parse.h"
#include "velquor/refund/refund_viewer_rules.h"

#include <gtest/gtest.h>

namespace velquor {
namespace {

TEST(RefundViewerRulesTest, AccountsOfNineCharactersOrMoreShowOnlyTheirEnds) {
  // Four characters stay at each end: 9 characters leave one star, 19 leave eleven, and 8 are
  // shown whole.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"12345678", "12345678"},
      {"123456789", "1234*6789"},
      {"6222021234567890123", "6222***********0123"},
  };
  for (const auto& [account, shown] : cases) EXPECT_EQ(MaskRefundAccount(account), shown) << account;
}

std::vector<std::string> ViewerDetailIds(const nlohmann::json& details) {
  std::vector<std::string> ids;
  for (const nlohmann::json& detail : details) ids.push_back(detail.value("id", ""));
  return ids;
}

// A state given as text ("g") reads as none, like a missing one ("d").
TEST(RefundViewerRulesTest, TheReviewSortCyclesThroughThreeOrdersAndBack) {
  const nlohmann::json details = rtl::ParseJson(R"([
    {"id": "a", "hyzt": 0}, {"id": "b", "hyzt": 1}, {"id": "c", "hyzt": 2}, {"id": "d"},
    {"id": "e", "hyzt": 3}, {"id": "f", "hyzt": 1}, {"id": "g", "hyzt": "2"}])");
  struct ReviewSortStep {
    int32_t mode;
    std::vector<std::string> order;
  };
  // Mode 1 puts state 1 first. Mode 2 puts 2 first, then 1 and 3 together, then 0 and none. Mode
  // -1 ascends with none before 0. Ties keep input order.
  const ReviewSortStep steps[] = {
      {1, {"b", "f", "a", "c", "d", "e", "g"}},
      {2, {"c", "b", "e", "f", "a", "d", "g"}},
      {-1, {"d", "g", "a", "b", "f", "c", "e"}},
      {1, {"b", "f", "a", "c", "d", "e", "g"}},
  };
  int32_t mode = -1;
  for (const ReviewSortStep& step : steps) {
    mode = NextReviewSortMode(mode);
    ASSERT_EQ(mode, step.mode);
    EXPECT_EQ(ViewerDetailIds(SortDetailsByReview(details, mode)), step.order) << mode;
  }
}

TEST(RefundViewerRulesTest, TheRefundedTotalIsShownOnlyForARefundedApplication) {
  // The unreadable "x" adds nothing, and 0.1 plus 0.2 must read 0.3 without binary rounding
  // digits.
  const nlohmann::json details = rtl::ParseJson(R"([{"bcsqtfe": "0.1"}, {"bcsqtfe": "0.2"}, {"bcsqtfe": "x"}])");
  EXPECT_EQ(RefundedTotal({{"tfzt", 1}}, details), "0.3");
  for (const char* application : {R"({"tfzt": 0})", R"({"tfzt": 2})", R"({"tfzt": "1"})", R"({})"}) {
    EXPECT_EQ(RefundedTotal(rtl::ParseJson(application), details), "") << application;
  }
}

}  // namespace
}  // namespace velquor
