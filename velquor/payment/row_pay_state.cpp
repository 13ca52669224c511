/*
 * Sorts debited rows by their state code into a paid count, a processing count and copies of the
 * failed rows.
 */
#include "velquor/payment/row_pay_state.h"

#include "velquor/core/payment_json.h"

namespace velquor {

namespace {
constexpr int32_t kPaid = 3;
constexpr int32_t kFirstProcessing = 5;
constexpr int32_t kLastProcessing = 7;
// Lies outside the tested values, so a row with no readable state lands among the failures.
constexpr int32_t kNoPayState = -1;
}  // namespace

RowOutcomes SortRowOutcomes(const nlohmann::json& rows) {
  RowOutcomes outcomes;
  if (!rows.is_array()) return outcomes;
  for (const auto& row : rows) {
    const int32_t state = MemberInt(row, "jkzt", kNoPayState);
    if (state == kPaid) ++outcomes.paid;
    else if (state >= kFirstProcessing && state <= kLastProcessing) ++outcomes.processing;
    else outcomes.failures.push_back(row);
  }
  return outcomes;
}

}  // namespace velquor
