/*
 * Looks up the receipts of each pending-reduction detail by voucher key and turns them into output
 * rows. MatchPrincipal settles one receipt of the group and appends its row first, because that
 * receipt's se is the divisor for the late-fee rows appended after it from the same group. The
 * first detail that fails ends the whole run with error set, so the caller may use rows only after
 * a true result.
 */
#include "velquor/refund/pending_reduction_match.h"

#include <cstdint>

#include "common/common_utils.h"
#include "rtl/strings.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/sbfsylx_lookup.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor {

namespace {

// Amounts are held as whole millionths, so one cent is 10000 of them and 1.00 is 1000000.
constexpr int64_t kMillionthsPerCent = 10000;
constexpr int64_t kOne = 1000000;
constexpr char kNoReceipt[] = "该职工未查询到入库税票信息";
constexpr char kNoFeeType[] = "该职工未匹配到社保费适用类型，无法退费，请联系管理员。";
constexpr char kUnclaimedOverpayment[] =
    "该职工存在未申请退（抵）费的多缴待退抵费信息，需先通过【添加待确认多缴】模块办理退费或抵缴申请";

// Trimmed first, because ParseRefundAmount refuses blanks. Unreadable text becomes 0 here without
// a log entry.
int64_t ParsedAmount(const std::string& text) { return ParseRefundAmount(rtl::Trim(text)).value_or(0); }

// Millionths rounded half away from zero to cents, written "0.00".
std::string MillionthsAsCentsText(__int128 millionths) {
  // The sign comes off before half a cent is added, so both directions round away from zero:
  // 1005000 gives "1.01" and -1005000 gives "-1.01".
  const bool negative = millionths < 0;
  const __int128 size = negative ? -millionths : millionths;
  const int64_t cents = static_cast<int64_t>((size + kMillionthsPerCent / 2) / kMillionthsPerCent);
  const std::string fraction = std::to_string(cents % 100);
  // An amount that rounds to no cents loses its sign, so -4000 gives "0.00" and not "-0.00". A
  // single-digit remainder is padded, so 5 cents read "0.05".
  return (negative && cents != 0 ? "-" : "") + std::to_string(cents / 100) + "." +
         (fraction.size() == 1 ? "0" : "") + fraction;
}

// Both sides of the code comparison pass through here, so they are normalised in the same way
// before being compared.
std::string Code(const nlohmann::json& row, const char* key) {
  return common::TCommonUtils::NullToEmpty(RefundPathText(row, key));
}

bool SameLevyCodes(const nlohmann::json& receipt, const nlohmann::json& detail) {
  for (const char* key : {"zsxmDm", "zspmDm", "zszmDm"}) {
    if (Code(receipt, key) != Code(detail, key)) return false;
  }
  return true;
}

// An over-payment still waiting for its own application covers the same receipt.
bool HasUnclaimedOverpayment(const nlohmann::json& djqcxxList, const nlohmann::json& detail,
                             const nlohmann::json& receipt) {
  // Without a list there is nothing to hold the detail back, so matching goes on.
  if (!djqcxxList.is_array()) return false;
  // The entry and the detail name the same values differently: dwbh is compared with dwsbbm, grbh
  // with sbbm, and the period with fkssqq and fkssqz. Only dzsphm comes from the receipt. All
  // seven must agree as exact text.
  const std::pair<const char*, std::string> wanted[] = {
      {"sbjbjg_dm", RefundPathText(detail, "sbjbjgDm")}, {"dwbh", RefundPathText(detail, "dwsbbm")},
      {"grbh", RefundPathText(detail, "sbbm")},          {"zsxm_dm", RefundPathText(detail, "zsxmDm")},
      {"skssqq", RefundPathText(detail, "fkssqq")},      {"skssqz", RefundPathText(detail, "fkssqz")},
      {"dzsphm", RefundPathText(receipt, "dzsphm")}};
  for (const auto& entry : djqcxxList) {
    bool same = true;
    for (const auto& [key, value] : wanted) same = same && RefundPathText(entry, key) == value;
    if (same) return true;
  }
  return false;
}

std::string FeeTypeOf(const nlohmann::json& row) {
  return GetSbfsylx(RefundPathText(row, "zsxmDm"), RefundPathText(row, "zspmDm"), RefundPathText(row, "zszmDm"));
}

// Starts as a copy of the whole detail, so members not set here keep the detail's values. The
// receipt is nested under f10287, and the period and yzmxxh are taken from the detail's fkssqq,
// fkssqz and hzmxxh.
nlohmann::json PrincipalRow(const nlohmann::json& detail, const nlohmann::json& receipt, const std::string& feeType) {
  nlohmann::json row = detail;
  row["nType"] = 21;
  row["f10287"] = receipt;
  row["sbfsylx"] = feeType;
  row["grdjxh"] = RefundPathText(detail, "djxh");
  row["skssqq"] = RefundPathText(detail, "fkssqq");
  row["skssqz"] = RefundPathText(detail, "fkssqz");
  row["yzmxxh"] = RefundPathText(detail, "hzmxxh");
  row["skzlDm"] = "10";
  return row;
}

nlohmann::json ReductionLateFeeRow(const nlohmann::json& detail, const nlohmann::json& principal,
                                   const nlohmann::json& lateFee, const std::string& feeType) {
  const std::string share =
      LateFeeShare(RefundPathText(lateFee, "se"), RefundPathText(detail, "ybtfe"), RefundPathText(principal, "se"));
  // Built from nothing, unlike the principal row: the detail sits under zszd, while the levy codes
  // and the period come from the late-fee receipt. The syktdje is capped by what the receipt has
  // left, so a share of 6.00 with 4.00 left gives 4.00.
  return {{"nType", 22},
          {"f10287", lateFee},
          {"zszd", detail},
          {"sbfsylx", feeType},
          {"sjje", share},
          {"syktdje", SmallerAmount(RefundPathText(lateFee, "syktdje"), share)},
          {"grdjxh", RefundPathText(detail, "djxh")},
          {"skssqq", rtl::Copy(RefundPathText(lateFee, "skssqq"), 1, 10)},
          {"skssqz", rtl::Copy(RefundPathText(lateFee, "skssqz"), 1, 10)},
          {"yzpzxh", RefundPathText(detail, "yzpzxh")},
          {"yzmxxh", RefundPathText(detail, "hzmxxh")},
          {"skzlDm", "20"},
          {"zsxmDm", RefundPathText(lateFee, "zsxmDm")},
          {"zspmDm", RefundPathText(lateFee, "zspmDm")},
          {"zszmDm", RefundPathText(lateFee, "zszmDm")}};
}

// The detail's principal row, or false with the message.
bool MatchPrincipal(const nlohmann::json& detail, const std::vector<nlohmann::json>& group,
                    const nlohmann::json& djqcxxList, nlohmann::json& rows, nlohmann::json& principal,
                    std::string& error) {
  for (const auto& receipt : group) {
    // Asked before the codes are compared, so a receipt of the group with other codes can also
    // stop the detail.
    if (HasUnclaimedOverpayment(djqcxxList, detail, receipt)) {
      error = kUnclaimedOverpayment;
      return false;
    }
    if (!SameLevyCodes(receipt, detail)) continue;
    const std::string feeType = FeeTypeOf(detail);
    if (feeType.empty()) {
      error = kNoFeeType;
      return false;
    }
    rows.push_back(PrincipalRow(detail, receipt, feeType));
    // Handed back for the late-fee rows, which need this receipt's se.
    principal = receipt;
    return true;
  }
  error = kNoReceipt;
  return false;
}

}  // namespace

std::string LateFeeShare(const std::string& lateFee, const std::string& employeeAmount, const std::string& principal) {
  int64_t divisor = ParsedAmount(principal);
  if (divisor == 0) divisor = kOne;
  // The product needs 128 bits: 10000.00 times 1000.00 is already 10^19 in millionths squared,
  // past the 64-bit range. Dividing by the principal's millionths returns to millionths, so 30.00
  // × 200.00 ÷ 1000.00 is 6000000, written "6.00".
  return MillionthsAsCentsText(static_cast<__int128>(ParsedAmount(lateFee)) * ParsedAmount(employeeAmount) / divisor);
}

std::string SmallerAmount(const std::string& a, const std::string& b) {
  // Compared at full precision; only the smaller one is rounded to cents.
  return MillionthsAsCentsText(std::min(ParsedAmount(a), ParsedAmount(b)));
}

bool MatchPendingReductionReceipts(const nlohmann::json& details, const nlohmann::json& djqcxxList,
                                   nlohmann::json& rows, const nlohmann::json& receipts, std::string& error) {
  rows = nlohmann::json::array();
  // Details that are no array count as nothing to match: success with empty rows.
  if (!details.is_array()) return true;
  const ReceiptGroups grouped = select_zgdjxx::GroupReceipts(receipts);
  for (const auto& detail : details) {
    // The key must be joined exactly as GroupReceipts joins it, or no detail finds its group.
    const auto found =
        grouped.groups.find(RefundPathText(detail, "yzpzxh") + "_" + RefundPathText(detail, "hzmxxh"));
    if (found == grouped.groups.end()) {
      error = kNoReceipt;
      return false;
    }
    nlohmann::json principal;
    if (!MatchPrincipal(detail, found->second, djqcxxList, rows, principal, error)) return false;
    for (const auto& receipt : found->second) {
      if (RefundPathText(receipt, "skzlDm") != "20") continue;
      // Taken from the receipt's own codes, which may differ from the detail's, so a late fee can
      // lack a fee type although its principal had one.
      const std::string feeType = FeeTypeOf(receipt);
      if (feeType.empty()) {
        error = kNoFeeType;
        return false;
      }
      rows.push_back(ReductionLateFeeRow(detail, principal, receipt, feeType));
    }
  }
  return true;
}

}  // namespace velquor
