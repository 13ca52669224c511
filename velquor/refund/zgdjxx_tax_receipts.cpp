/*
 * Fetches tax receipts from the service and appends those that can be used for a refund. Requests
 * for the office and voucher-kind pairs are submitted first, then one wait polls the serials, and
 * each finished answer is filtered before its receipts are added. The caller's array is extended
 * rather than replaced, so several calls can collect into one list.
 */
#include <set>

#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_wait_loop.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor::select_zgdjxx {

namespace {

constexpr char kReceiptQuestion[] = "查询入库税票信息超时，是否继续等待？";

// With these function codes a voucher kind is asked once per call, under the first office.
bool SubmitsKindOnce(const std::string& xtgnDm) {
  return xtgnDm == kSelectionReceiptFunction || xtgnDm == kReceiptRefundFunction;
}

// Two offices and three different kinds give six requests, or three under a function code that
// submits a kind once. The first failure stops the loop, and the caller then abandons the serials
// already gathered.
bool SubmitAll(common::ITfglServiceIntf& service, const TaxReceiptQuery& query, std::vector<std::string>& serials) {
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  std::set<std::string> submittedKinds;
  for (const auto& office : query.taxOffices) {
    for (const auto& kind : query.voucherKinds) {
      const std::string pzzlDm = RefundPathText(kind, "pzzl_dm");
      // The function code is tested first, so other codes do not touch the set and repeat the kind
      // for each office.
      if (SubmitsKindOnce(query.xtgnDm) && !submittedKinds.insert(pzzlDm).second) continue;
      std::string serial;
      if (!service.SBFZS_ZS_10287_Request(djxh, "", pzzlDm + "|" + RefundPathText(kind, "sylx_dm"), query.skssqq,
                                          query.skssqz, "", "04", rtl::JsonStringValue(office), query.xtgnDm, serial)) {
        return false;
      }
      serials.push_back(serial);
    }
  }
  return true;
}

// An amount that cannot be parsed counts as not refundable, so the receipt is left out.
bool RefundableAmountAboveZero(const nlohmann::json& receipt) {
  const auto amount = ParseRefundAmount(RefundPathText(receipt, "syktdje"));
  return amount && *amount > 0;
}

// The agency and unit must equal the query's exactly. In area "31" late fees ("20") are dropped as
// well, so receipts gathered there give MatchTaxReceipts no group with a late fee.
bool Takes(const nlohmann::json& receipt, const TaxReceiptQuery& query, bool area31) {
  return receipt.is_object() && RefundableAmountAboveZero(receipt) &&
         RefundPathText(receipt, "sbjbjgDm") == query.sbjbjgDm && RefundPathText(receipt, "sbh") == query.dwbh &&
         !(area31 && RefundPathText(receipt, "skzlDm") == "20");
}

}  // namespace

int32_t QueryTaxReceipts(common::TWaitHint& hint, const TaxReceiptQuery& query, nlohmann::json& receipts,
                         std::string& error) {
  if (!receipts.is_array()) receipts = nlohmann::json::array();
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  std::vector<std::string> serials;
  if (!SubmitAll(*service, query, serials)) {
    error = service->GetErrorMsg();
    return kQueryFailed;
  }
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  const RefundWaitResult waited = WaitForRefundSerials(
      hint, serials,
      [&](const std::string& serial) {
        nlohmann::json answer;
        const int32_t state = service->SBFZS_ZS_10287_Response(serial, answer);
        // The state goes back to the wait loop unchanged; only state 0 with an array adds
        // receipts. Those from finished serials stay in the list even if the wait then fails or is
        // declined.
        if (state != 0 || !answer.is_array()) return state;
        for (const auto& receipt : answer) {
          if (Takes(receipt, query, area == "31")) receipts.push_back(receipt);
        }
        return state;
      },
      {kReceiptQuestion, query.waitText});
  if (waited.end == RefundWaitEnd::kFailed) {
    error = service->GetErrorMsg();
    return kQueryFailed;
  }
  return waited.end == RefundWaitEnd::kDeclined ? kQueryDeclined : kQueryFinished;
}

}  // namespace velquor::select_zgdjxx
