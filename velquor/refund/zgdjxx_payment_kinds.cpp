/*
 * Adds the payment kind "jhsx" to rows that carry a voucher number. Rows are grouped by voucher
 * and detail so that one request per voucher covers its details, and the requests are submitted
 * before a single wait polls their serials. Each finished answer is written back through the row
 * positions recorded while grouping, so the rows must keep their order and number until the wait
 * ends.
 */
#include <map>

#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_wait_loop.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor::select_zgdjxx {

namespace {

constexpr char kKindFailure[] = "查询缴费类型失败：";

struct VoucherGroups {
  // {"yzpzxh", "hzmxxhList"} per voucher, in order of first appearance.
  std::vector<nlohmann::json> vouchers;
  // voucher + "_" + detail -> positions of the rows with that pair.
  std::map<std::string, std::vector<size_t>> positions;
};

// voucherKey and detailKey name the row fields, since callers' rows differ. If rows 0, 1 and 2
// hold V1/D1, V1/D2 and V1/D1, the result is one voucher with details D1 and D2, and "V1_D1"
// points to rows 0 and 2.
VoucherGroups GroupReceiptsByVoucher(const nlohmann::json& rows, const std::string& voucherKey,
                                     const std::string& detailKey) {
  VoucherGroups grouped;
  std::map<std::string, size_t> voucherIndex;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string voucher = RefundPathText(rows[i], voucherKey);
    // Without a voucher there is nothing to ask for, so such a row keeps whatever "jhsx" it had.
    if (voucher.empty()) continue;
    const std::string detail = RefundPathText(rows[i], detailKey);
    auto [slot, added] = voucherIndex.try_emplace(voucher, grouped.vouchers.size());
    if (added) grouped.vouchers.push_back({{"yzpzxh", voucher}, {"hzmxxhList", nlohmann::json::array()}});
    auto& details = grouped.vouchers[slot->second]["hzmxxhList"];
    std::vector<size_t>& positions = grouped.positions[voucher + "_" + detail];
    // An empty position list means the pair is new; this keeps a detail from being requested
    // twice.
    if (positions.empty()) details.push_back(detail);
    positions.push_back(i);
  }
  return grouped;
}

// Pairs that were not asked for are ignored; a known pair sets the kind on each row that shares
// it.
void TakeKinds(const nlohmann::json& answer, const VoucherGroups& grouped, nlohmann::json& rows) {
  if (!answer.is_array()) return;
  for (const auto& kind : answer) {
    const auto found = grouped.positions.find(RefundPathText(kind, "yzpzxh") + "_" + RefundPathText(kind, "hzmxxh"));
    if (found == grouped.positions.end()) continue;
    for (size_t position : found->second) rows[position]["jhsx"] = RefundPathText(kind, "sbfjflb");
  }
}

}  // namespace

int32_t QueryPaymentKinds(common::TWaitHint& hint, nlohmann::json& rows, const std::string& voucherKey,
                          const std::string& detailKey, std::string& error) {
  if (!rows.is_array()) return kQueryFinished;
  const VoucherGroups grouped = GroupReceiptsByVoucher(rows, voucherKey, detailKey);
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  std::vector<std::string> serials;
  for (const auto& voucher : grouped.vouchers) {
    std::string serial;
    if (!service->synSbfjflbCx(voucher["yzpzxh"].get<std::string>(), voucher["hzmxxhList"], serial)) {
      error = kKindFailure + service->GetErrorMsg();
      return kQueryFailed;
    }
    serials.push_back(serial);
  }
  const RefundWaitResult waited = WaitForRefundSerials(
      hint, serials,
      [&](const std::string& serial) {
        nlohmann::json answer;
        const int32_t state = service->synSbfjflbCxFk(serial, answer);
        // Answers are applied as they arrive, so a wait that later fails or is declined can leave
        // some rows with a kind and others without.
        if (state == 0) TakeKinds(answer, grouped, rows);
        return state;
      },
      {"查询缴费类型超时，是否继续等待？", "正在查询"});
  if (waited.end == RefundWaitEnd::kFailed) {
    error = kKindFailure + service->GetErrorMsg();
    return kQueryFailed;
  }
  return waited.end == RefundWaitEnd::kDeclined ? kQueryDeclined : kQueryFinished;
}

}  // namespace velquor::select_zgdjxx
