/*
 * Links loaded over-payments to tax receipts and adds the late fees that belong to them. Receipts
 * are grouped by voucher and detail, each row looks up its group and takes a receipt with the same
 * levy codes, and matched rows whose group also holds a late fee are sent on to the late-fee
 * query. The late fees found are appended to the same list as rows of their own, after the
 * over-payments. The rows must be loaded before matching starts.
 */
#include <set>

#include "common/common_utils.h"
#include "rtl/strings.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_wait_loop.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor::select_zgdjxx {

namespace {

std::string Levy(const nlohmann::json& row, const char* key) {
  return common::TCommonUtils::NullToEmpty(RefundPathText(row, key));
}

// All three levy codes must agree; the receipt and the row spell the keys differently.
bool SameLevy(const nlohmann::json& receipt, const nlohmann::json& row) {
  return Levy(receipt, "zsxmDm") == Levy(row, "zsxm_dm") && Levy(receipt, "zspmDm") == Levy(row, "zspm_dm") &&
         Levy(receipt, "zszmDm") == Levy(row, "zszm_dm");
}

// Sets the row's kind and receipt from its group; true when a receipt of the group is a late fee that
// the row does not match.
bool MatchRow(nlohmann::json& row, const std::vector<nlohmann::json>* group, bool way1) {
  // Resetting the kind first means that a row with no group, or with no equal receipt in it, ends
  // as unmatched.
  row["nType"] = kRowUnmatched;
  if (group == nullptr) return false;
  bool lateFee = false;
  for (const auto& receipt : *group) {
    // The loop does not stop at a match, because a late fee may follow it. If several receipts
    // match, the last one stays on the row.
    if (SameLevy(receipt, row)) {
      row["nType"] = way1 ? kRowMatchedWay1 : kRowMatchedOtherWay;
      row["f10287"] = receipt;
      row["skzlDm"] = "10";
    } else if (RefundPathText(receipt, "skzlDm") == "20") {
      lateFee = true;
    }
  }
  return lateFee;
}

// Keeps the whole over-payment under "zszd" and the late fee under "f10418", where the grid's key
// table looks for them. The period is cut to ten characters, so "2024-01-01 00:00:00" becomes
// "2024-01-01", the form in which the filter compares dates.
nlohmann::json OverpaymentLateFeeRow(const nlohmann::json& overpayment, const nlohmann::json& lateFee, bool way1) {
  return {{"nType", way1 ? kRowLateFeeWay1 : kRowLateFeeOtherWay},
          {"zszd", overpayment},
          {"f10418", lateFee},
          {"grdjxh", RefundPathText(overpayment, "grdjxh")},
          {"skssqq", rtl::Copy(RefundPathText(lateFee, "fkssqq"), 1, 10)},
          {"skssqz", rtl::Copy(RefundPathText(lateFee, "fkssqz"), 1, 10)},
          {"skzlDm", "20"},
          {"yzpzxh", RefundPathText(overpayment, "yzpzxh")},
          {"yzmxxh", RefundPathText(overpayment, "yzmxxh")}};
}

// The detail number is called "hzmxxh" on a receipt and "yzmxxh" on an over-payment, so the key
// name is passed in; equal numbers then give equal keys.
std::string GroupKey(const nlohmann::json& row, const char* detailKey) {
  return RefundPathText(row, "yzpzxh") + "_" + RefundPathText(row, detailKey);
}

}  // namespace

ReceiptGroups GroupReceipts(const nlohmann::json& receipts) {
  ReceiptGroups grouped;
  if (!receipts.is_array()) return grouped;
  for (const auto& receipt : receipts) {
    const std::string key = GroupKey(receipt, "hzmxxh");
    auto [slot, added] = grouped.groups.try_emplace(key);
    if (added) grouped.keys.push_back(key);
    slot->second.push_back(receipt);
  }
  return grouped;
}

// Changes the loaded rows in place. A declined wait returns false, like success, and adds no
// late-fee rows.
bool MatchTaxReceipts(common::TWaitHint& hint, ZgdjxxSelection& selection, const nlohmann::json& receipts,
                      std::string& error) {
  const ReceiptGroups grouped = GroupReceipts(receipts);
  const bool way1 = selection.wayCode == "1";
  std::set<std::string> groupsWithLateFee;
  for (auto& row : selection.loadedRows) {
    const std::string key = GroupKey(row, "yzmxxh");
    const auto group = grouped.groups.find(key);
    if (MatchRow(row, group == grouped.groups.end() ? nullptr : &group->second, way1)) groupsWithLateFee.insert(key);
  }
  std::map<std::string, nlohmann::json> collected;
  nlohmann::json collectedRows = nlohmann::json::array();
  // A second pass is needed because any row can flag its group, and an earlier row of that group
  // may be the matched one. The first pass has set "nType" on each row, which the const lookup
  // here relies on.
  for (const auto& row : selection.loadedRows) {
    if (row["nType"] == kRowUnmatched || !groupsWithLateFee.contains(GroupKey(row, "yzmxxh"))) continue;
    collected[RefundPathText(row, "id")] = row;
    collectedRows.push_back(row);
  }
  if (collected.empty()) return false;
  nlohmann::json lateFees;
  const int32_t outcome = QueryLateFees(hint, collectedRows, selection.dwbh, lateFees, error);
  if (outcome == kQueryFailed) return true;
  if (outcome != kQueryFinished || !lateFees.is_array()) return false;
  for (const auto& lateFee : lateFees) {
    const auto owner = collected.find(RefundPathText(lateFee, "gldjid"));
    // The owner is a copy held in the map, so it stays valid while loadedRows grows. A late fee
    // whose "gldjid" is not the id of a collected row is ignored.
    if (owner != collected.end()) selection.loadedRows.push_back(OverpaymentLateFeeRow(owner->second, lateFee, way1));
  }
  return false;
}

// The poll fills lateFees directly, so it is meaningful only after kQueryFinished. A failed
// submission reports the service's text alone, while a failed poll puts a prefix before it.
int32_t QueryLateFees(common::TWaitHint& hint, const nlohmann::json& rows, const std::string& dwbh,
                      nlohmann::json& lateFees, std::string& error) {
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  std::string serial;
  if (!service->synCxzgdjznjxx(rows, dwbh, serial)) {
    error = service->GetErrorMsg();
    return kQueryFailed;
  }
  const RefundWaitResult waited = WaitForRefundSerials(
      hint, {serial}, [&](const std::string& s) { return service->synCxzgdjznjxxFk(s, lateFees); },
      {"查询滞纳金数据超时，是否继续等待？", "正在查询"});
  if (waited.end == RefundWaitEnd::kFailed) {
    error = "滞纳金数据查询失败：" + service->GetErrorMsg();
    return kQueryFailed;
  }
  return waited.end == RefundWaitEnd::kDeclined ? waited.lastPoll : kQueryFinished;
}

}  // namespace velquor::select_zgdjxx
