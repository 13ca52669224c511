/*
 * Asks the refund service for the check status of the receipt lines and drops the receipts already
 * checked. The request returns a serial, and the wait loop polls for its answer. The caller's
 * lines are replaced only after the wait has ended well, so a failure or a refusal to wait leaves
 * them as they were.
 */
#include "velquor/refund/receipt_status_check.h"

#include <set>

#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_wait_loop.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor {

namespace {

nlohmann::json DistinctZsuuids(const nlohmann::json& lines) {
  nlohmann::json zsuuids = nlohmann::json::array();
  std::set<std::string> seen;
  for (const auto& line : lines) {
    const std::string zsuuid = RefundPathText(line, "zsuuid");
    // insert reports true only for a new value, so A, B, A is sent as A, B.
    if (seen.insert(zsuuid).second) zsuuids.push_back(zsuuid);
  }
  return zsuuids;
}

// The receipts (dzsphm) that hold a line whose zsuuid the answer gives as checked.
std::set<std::string> CheckedReceipts(const nlohmann::json& lines, const nlohmann::json& answer) {
  std::set<std::string> checkedZsuuids;
  // An answer that is no array marks nothing as checked, and all lines stay.
  if (answer.is_array()) {
    for (const auto& status : answer) {
      if (RefundPathText(status, "hyzt") == "00") checkedZsuuids.insert(RefundPathText(status, "zsuuid"));
    }
  }
  std::set<std::string> receipts;
  // The step from zsuuid to dzsphm widens the removal to the whole receipt: if lines u1 and u2
  // share a receipt and only u1 is "00", both go.
  for (const auto& line : lines) {
    if (checkedZsuuids.contains(RefundPathText(line, "zsuuid"))) receipts.insert(RefundPathText(line, "dzsphm"));
  }
  return receipts;
}

}  // namespace

int32_t CheckReceiptStatus(common::TWaitHint& hint, nlohmann::json& lines, const std::string& waitText) {
  if (!lines.is_array()) return kQueryFinished;
  const nlohmann::json zsuuids = DistinctZsuuids(lines);
  // With nothing to ask about, no request is sent and the check counts as done.
  if (zsuuids.empty()) return kQueryFinished;
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  std::string serial;
  if (!service->query_10287_hyzt_request(zsuuids, serial)) return kQueryFailed;
  nlohmann::json answer;
  // The callback fills answer by reference; it is read only once the failed and declined ends are
  // ruled out.
  const RefundWaitResult waited = WaitForRefundSerials(
      hint, {serial}, [&](const std::string& s) { return service->query_10287_hyzt_response(s, answer); },
      {"查询超时，是否继续等待？", waitText});
  if (waited.end == RefundWaitEnd::kFailed) return kQueryFailed;
  if (waited.end == RefundWaitEnd::kDeclined) return kQueryDeclined;
  const std::set<std::string> receipts = CheckedReceipts(lines, answer);
  nlohmann::json kept = nlohmann::json::array();
  for (auto& line : lines) {
    // The receipt number is read before the line is moved out; lines is then replaced as a whole.
    if (!receipts.contains(RefundPathText(line, "dzsphm"))) kept.push_back(std::move(line));
  }
  lines = std::move(kept);
  return kQueryFinished;
}

}  // namespace velquor
