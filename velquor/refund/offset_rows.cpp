/*
 * Prepares open offset items for display: OffsetShownRows sums the items of one levy item and
 * period into one row, and OffsetGridCells turns such a row into the texts of the grid.
 */
#include "velquor/refund/offset_rows.h"

#include "common/common_utils.h"
#include "rtl/strings.h"
#include "velquor/core/payment_names.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_code_names.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

namespace {

const std::vector<std::string> kOffsetKey = {"zsxm_dm", "zspm_dm", "zszm_dm", "skssqq", "skssqz"};

// Null and empty values count as equal, so a missing code does not split a group.
bool SameOffsetKey(const nlohmann::json& a, const nlohmann::json& b) {
  for (const std::string& key : kOffsetKey) {
    if (common::TCommonUtils::NullToEmpty(RefundPathText(a, key)) !=
        common::TCommonUtils::NullToEmpty(RefundPathText(b, key))) {
      return false;
    }
  }
  return true;
}

std::string TaxKindName(const std::string& skzlDm) {
  if (skzlDm == "10") return "正税";
  if (skzlDm == "20") return "滞纳金";
  return "";
}

}  // namespace

nlohmann::json OffsetShownRows(nlohmann::json& items) {
  nlohmann::json shown = nlohmann::json::array();
  if (!items.is_array() || items.empty()) return shown;
  // Brings items with equal keys next to each other, which the loop relies on: it compares each
  // item only with the last shown row.
  common::TCommonUtils::GroupJsonArray(items, kOffsetKey);
  for (const auto& item : items) {
    if (!shown.empty() && SameOffsetKey(shown.back(), item)) {
      nlohmann::json& last = shown.back();
      // Two items of 100 and 50 with one key become a row of 150. The row's other members stay
      // those of its first item.
      last["bcsqtfe"] = AddRefundAmounts(RefundAmountMember(last, "bcsqtfe"), RefundAmountMember(item, "bcsqtfe"));
    } else {
      shown.push_back(item);
    }
  }
  common::TCommonUtils::QuickSortJsonArray(shown, kOffsetKey, true);
  return shown;
}

// The order has to follow the offset titles from the second column on. Periods are cut to the
// month, "2024-03-01" to "2024-03", and the one amount fills both amount columns.
std::array<std::string, 10> OffsetGridCells(const nlohmann::json& row) {
  const std::array<std::string, 3> levyNames = LevyItemNames(
      RefundPathText(row, "zsxm_dm"), RefundPathText(row, "zspm_dm"), RefundPathText(row, "zszm_dm"));
  const std::string amount = RefundAmountShown(RefundAmountMember(row, "bcsqtfe"));
  return {AgencyName(RefundPathText(row, "sbjbjg_dm")),
          RefundPathText(row, "sbbm"),
          levyNames[0],
          levyNames[1],
          levyNames[2],
          rtl::Copy(RefundPathText(row, "skssqq"), 1, 7),
          rtl::Copy(RefundPathText(row, "skssqz"), 1, 7),
          TaxKindName(RefundPathText(row, "skzl_dm")),
          amount,
          amount};
}

}  // namespace velquor
