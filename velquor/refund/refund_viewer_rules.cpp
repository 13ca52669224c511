/*
 * Computes what the refund viewer displays, with functions that keep no state: a masked account,
 * an ordering by review result and a total. SortDetailsByReview works on a copy of the details and
 * compares them through ReviewSortKey.
 */
#include "velquor/refund/refund_viewer_rules.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "velquor/refund/refund_amount.h"
#include "velquor/refund/refund_row_operations.h"

namespace velquor {

namespace {

constexpr size_t kShownEnds = 4;
// At 9 characters one is hidden (4 + 1 + 4); at 8 the two shown ends would already cover the whole
// text.
constexpr size_t kShortestMasked = 9;

// The smaller key sorts first. In mode 1 the states 1, 2, 0, -1 get 0, 1, 1, 2, so 2 and 0 tie and
// keep their given order; in mode 2 they get 1, 0, 2, 3.
int32_t ReviewSortKey(const nlohmann::json& detail, int32_t mode) {
  const int32_t review = RefundReviewState(detail);
  if (mode == 1 || mode == 2) return std::abs(review - mode);
  return review + 1;
}

}  // namespace

std::string MaskRefundAccount(const std::string& account) {
  if (account.size() < kShortestMasked) return account;
  return account.substr(0, kShownEnds) + std::string(account.size() - 2 * kShownEnds, '*') +
         account.substr(account.size() - kShownEnds);
}

int32_t NextReviewSortMode(int32_t mode) {
  switch (mode) {
    case -1:
      return 1;
    case 1:
      return 2;
    default:
      return -1;
  }
}

nlohmann::json SortDetailsByReview(const nlohmann::json& details, int32_t mode) {
  if (!details.is_array()) return nlohmann::json::array();
  std::vector<nlohmann::json> sorted(details.begin(), details.end());
  std::stable_sort(sorted.begin(), sorted.end(), [mode](const nlohmann::json& a, const nlohmann::json& b) {
    return ReviewSortKey(a, mode) < ReviewSortKey(b, mode);
  });
  return nlohmann::json(sorted);
}

std::string RefundedTotal(const nlohmann::json& application, const nlohmann::json& details) {
  if (RefundState(application) != 1 || !details.is_array()) return "";
  // Stays "0" for a refunded application with no details, unlike the "" for one not refunded.
  std::string total = "0";
  for (const nlohmann::json& detail : details) total = AddRefundAmounts(total, RefundAmountMember(detail, "bcsqtfe"));
  return total;
}

}  // namespace velquor
