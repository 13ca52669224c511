/*
 * Brings stored declaration states up to date in two passes. Feedback comes first, and the budget
 * it returns is passed on to the payment pass, which asks for each unpaid voucher and stores the
 * answer.
 */
#include "velquor/construction/cjdw_sbf_sb_jl/cjdw_status_refresh.h"

#include <string>

#include <nlohmann/json.hpp>

#include "rtl/json_member_text.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// Returns the budget left for the payments.
int32_t RefreshFeedback(host::ICjdwSbfSbIntf& component, int32_t budget, host::IProgressView* progress) {
  nlohmann::json records;
  if (!component.QueryRecords({{"sbzt", "0,3"}}, records) || !records.is_array() || records.empty()) return budget;
  // With a budget of 3000 and 7 records, each gets 1000 / 7 = 142; the empty case has returned
  // above, so the division is safe from zero.
  const int32_t share = budget / 3 / static_cast<int32_t>(records.size());
  for (auto& record : records) {
    if (MemberInt(record, "sbzt", -1) == 0) component.FetchDeclarationResult(record, true, nullptr, 0, 1);
    else component.FetchVoidResult(record);
    AdvanceProgress(progress, share);
  }
  // From 3000, 2000 is left for payments.
  return budget - budget / 3;
}

void RefreshPayments(host::ICjdwSbfSbIntf& component, host::IPaymentMgr& payments, int32_t budget,
                     host::IProgressView* progress) {
  nlohmann::json vouchers;
  if (!component.QueryUnpaidVouchers({{"sbzt", "1"}, {"jkzt", "2,0"}}, vouchers) || !vouchers.is_array() ||
      vouchers.empty()) {
    return;
  }
  const int32_t share = budget / static_cast<int32_t>(vouchers.size());
  for (const auto& voucher : vouchers) {
    const std::string number = rtl::JsonValueText(voucher);
    nlohmann::json answer;
    // A voucher whose payment query fails is skipped, its stored state unchanged.
    if (payments.QueryJkzt(number, answer, progress, share)) component.SavePaymentResult(number, answer);
  }
}

}  // namespace

void RefreshCjdwStatuses(host::ICjdwSbfSbIntf& component, host::IPaymentMgr& payments, int32_t budget,
                         host::IProgressView* progress) {
  // The inner call runs first, so vouchers of records just confirmed as declared can be included.
  RefreshPayments(component, payments, RefreshFeedback(component, budget, progress), progress);
}

}  // namespace velquor
