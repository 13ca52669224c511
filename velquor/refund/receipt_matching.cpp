/*
 * Sorts receipt lines by voucher detail, matches them one by one and sorts them again for display.
 * The results live in the lines themselves: a late-fee line without a match of its own reads the
 * marks already written on an earlier principal line. The first sort must therefore precede the
 * matching, and each line must be finished before the next one starts.
 */
#include "velquor/refund/receipt_matching.h"

#include <set>

#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "host/cjdw_sbf_sb_intf.h"
#include "host/hdsb_mgr_intf.h"
#include "host/ptqy_intf.h"
#include "host/typed_tables_intf.h"
#include "rtl/strings.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/sbfsylx_lookup.h"

namespace velquor {

namespace {

constexpr char kLateFeeRate[] = "0.0005";

// With the switch on, one component serves all payer kinds and is told the kind. Otherwise "4" and
// "C" have their own component, and any other kind falls to the last call.
bool MatchByComponent(nlohmann::json& line, const ReceiptMatchScope& scope) {
  if (scope.declaredListSwitch) return common::GetIHdsbMgr()->MatchReceiptByKind(scope.jfrlxDm, line);
  if (scope.jfrlxDm == "4") return common::GetICjdwSbfSbIntf()->MatchReceipt(line);
  if (scope.jfrlxDm == "C") return common::GetIPtqyIntf()->MatchReceipt(line);
  return common::GetIHdsbMgr()->MatchReceipt(line);
}

// The insurance type of a matched line, by the agency's levy detail.
void SetInsuranceType(nlohmann::json& line, const std::string& jfrlxDm) {
  common::DictTable table;
  common::GetDictXzlxBySylx(table);
  // A missing table, a missing interface or a failed lookup leaves xzlxDm as the empty text set by
  // MatchLine; the line stays valid.
  if (!table) return;
  auto types = table.As<host::IXzlxTable>();
  if (!types) return;
  // Kind "3" is looked up as "2"; the others go in unchanged.
  const std::string kind = jfrlxDm == "3" ? "2" : jfrlxDm;
  std::string xzlxDm;
  std::string second;
  if (types->FindXzlx(RefundPathText(line, "sbjbjgDm"), RefundPathText(line, "zsxmDm"), RefundPathText(line, "zspmDm"),
                      RefundPathText(line, "zszmDm"), kind, "02", xzlxDm, second)) {
    line["xzlxDm"] = xzlxDm;
  }
}

// The nearest earlier principal line of the same voucher detail.
const nlohmann::json* PrincipalBefore(const nlohmann::json& lines, size_t index) {
  const std::string yzpzxh = RefundPathText(lines[index], "yzpzxh");
  const std::string hzmxxh = RefundPathText(lines[index], "hzmxxh");
  // The test comes before the decrement, so index 3 visits 2, 1 and 0, and index 0 visits nothing
  // without wrapping the unsigned counter.
  for (size_t i = index; i-- > 0;) {
    const nlohmann::json& earlier = lines[i];
    if (rtl::SameText(RefundPathText(earlier, "yzpzxh"), yzpzxh) &&
        rtl::SameText(RefundPathText(earlier, "hzmxxh"), hzmxxh) && rtl::SameText(RefundPathText(earlier, "skzlDm"), "10")) {
      // Points into lines, so it holds only while the array is not resized or reordered.
      return &earlier;
    }
  }
  return nullptr;
}

void BorrowFromPrincipal(nlohmann::json& line, const nlohmann::json& principal) {
  line["isZnj"] = true;
  // The late fee is no better than its principal: one already marked invalid, be it for a missing
  // detail or a missing fee type, passes that on.
  line["valid"] = principal.value("valid", nlohmann::json(false)) == true;
  // The principal's amount is the base on which the daily rate is charged.
  line["jfjs"] = RefundPathText(principal, "se");
  line["tzqjfjs"] = line["jfjs"];
  line["sfl"] = kLateFeeRate;
  line["tzqfl"] = kLateFeeRate;
  line["tzhfl"] = kLateFeeRate;
  line["xzlxDm"] = RefundPathText(principal, "xzlxDm");
  line["yzpzzlDm"] = RefundPathText(principal, "yzpzzlDm");
}

void SetFeeTypeOrReason(nlohmann::json& line) {
  if (line["valid"] != true) {
    line["errMsg"] = kReceiptWithoutDetail;
    return;
  }
  line["sbfsylx"] = GetSbfsylx(RefundPathText(line, "zsxmDm"), RefundPathText(line, "zspmDm"),
                               RefundPathText(line, "zszmDm"));
  // A matched line without a fee type is turned back to invalid, so valid in the end means both
  // were found.
  if (line["sbfsylx"] != "") return;
  line["valid"] = false;
  line["errMsg"] = kReceiptWithoutFeeType;
}

void MatchLine(nlohmann::json& lines, size_t index, const ReceiptMatchScope& scope) {
  nlohmann::json& line = lines[index];
  // Clears the marks of an earlier matching before the component is asked.
  line["valid"] = false;
  line["mergeText"] = RefundPathText(line, "dzsphm");
  line["xzlxDm"] = "";
  if (MatchByComponent(line, scope)) {
    line["valid"] = true;
    if (!scope.declaredListSwitch) SetInsuranceType(line, scope.jfrlxDm);
  }
  // Borrowing is only the fallback; a late-fee line that its component matched keeps its own
  // values.
  if (line["valid"] != true && RefundPathText(line, "skzlDm") == "20") {
    if (const nlohmann::json* principal = PrincipalBefore(lines, index)) BorrowFromPrincipal(line, *principal);
  }
  SetFeeTypeOrReason(line);
}

}  // namespace

std::vector<std::string> MatchReceipts(nlohmann::json& lines, const ReceiptMatchScope& scope) {
  std::vector<std::string> receipts;
  if (!lines.is_array()) return receipts;
  // Brings the lines of one voucher detail together; skzlDm is in the key so that principal lines
  // are met before the late fees that look back for them.
  common::TCommonUtils::QuickSortJsonArray(lines, {"yzpzxh", "hzmxxh", "skzlDm", "skssqq", "skssqz"}, true);
  std::set<std::string> seen;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].is_object()) continue;
    MatchLine(lines, i, scope);
    const std::string dzsphm = RefundPathText(lines[i], "dzsphm");
    if (seen.insert(dzsphm).second) receipts.push_back(dzsphm);
  }
  // The returned receipt numbers keep the voucher order of the first sort; only the lines are
  // reordered.
  common::TCommonUtils::QuickSortJsonArray(lines, {"dzsphm", "skssqq", "skssqz"}, true);
  return receipts;
}

}  // namespace velquor
