// The flows behind 确定 of TFrmJkfsXz: agreement debit of one group or of several, and voucher issuing.

#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/nuv_combo_box.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "velquor/core/area_values.h"
#include "common/log.h"
#include "velquor/payment/agreement_choices.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/payment/jkqr_dialog.h"
#include "velquor/payment/jksb_detail_dialog.h"
#include "velquor/payment/select_sfxy_dialog.h"
#include "velquor/payment/manual_account.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_manager_error.h"
#include "velquor/payment/row_pay_state.h"

namespace velquor {

namespace {

constexpr char kPaidInfo[] = "缴费成功。";
constexpr char kAllProcessingInfo[] = "缴费正在处理中，请在【缴费记录】菜单获取反馈结果。";
constexpr char kTimeoutWarning[] = "获取缴费结果超时。";
constexpr char kTimeoutRowText[] = "请求超时";

// A missing or non-array list counts as 0 rows, so the totals can be added up without a check by
// the caller.
int GroupRowCount(const nlohmann::json& group) {
  const auto found = group.find("list");
  return found != group.end() && found->is_array() ? static_cast<int>(found->size()) : 0;
}

// The annuity sub-group of the row: the first whose first row has its agency and declaration code.
nlohmann::json* FindSubGroup(nlohmann::json& subGroups, const nlohmann::json& row) {
  // Reading row 0 relies on each sub-group being created with one row, as SplitZynjGroups does.
  // The returned pointer goes into subGroups and must be used before anything is appended there,
  // because growth can move the elements.
  for (auto& sub : subGroups) {
    const nlohmann::json& first = sub["list"][0];
    if (rtl::SameText(rtl::JsonMemberText(first, "sbjbjgDm"), rtl::JsonMemberText(row, "sbjbjgDm")) &&
        rtl::SameText(rtl::JsonMemberText(first, "sbbm"), rtl::JsonMemberText(row, "sbbm"))) {
      return &sub;
    }
  }
  return nullptr;
}

}  // namespace

// Returns the groups to be paid one by one. Outside area 45, or with the annuity option off, this
// is a plain copy of items_. Otherwise a group flagged isZynj is divided by agency and declaration
// code: rows (A,1), (A,2), (A,1) become two groups with 2 rows and 1 row. Other groups pass
// through unchanged, and the order of first appearance is kept.
nlohmann::json TFrmJkfsXz::SplitZynjGroups() const {
  if (CurrentAreaCode() != "45" || !AnnuityOptionOn()) return items_;
  nlohmann::json groups = nlohmann::json::array();
  for (const auto& group : items_) {
    if (!MemberFlag(group, "isZynj")) {
      groups.push_back(group);
      continue;
    }
    nlohmann::json subGroups = nlohmann::json::array();
    for (const auto& row : group.value("list", nlohmann::json::array())) {
      if (nlohmann::json* sub = FindSubGroup(subGroups, row)) (*sub)["list"].push_back(row);
      else subGroups.push_back({{"list", nlohmann::json::array({row})}});
    }
    // The new groups hold nothing but their rows so far, so the parent's agreement, flag and hsjg
    // are carried over. PayGroups reads sfxy from each group and would otherwise pay with a null
    // agreement.
    for (auto& sub : subGroups) {
      sub["sfxy"] = group.value("sfxy", nlohmann::json());
      sub["isZynj"] = true;
      sub["hsjg"] = rtl::JsonMemberText(group, "hsjg");
      groups.push_back(std::move(sub));
    }
  }
  return groups;
}

// Pays the first group with one agreement after confirmation, and hands over to PayGroups if the
// annuity split produces several groups. Declining returns before items_ is touched.
int TFrmJkfsXz::PaySingleGroup(const nlohmann::json& agreement) {
  if (!ShowJkqr(kChannelAgreement, lblZje->Caption(), lblZnj->Caption(), agreement, imgSfxy->Picture())) {
    return kPayDeclined;
  }
  // The agreement is stored before the split so that each sub-group inherits it.
  items_[0]["sfxy"] = agreement;
  items_ = SplitZynjGroups();
  if (items_.size() >= 2) {
    common::LogError("[广西]职业年金分笔缴费");
    return PayGroups();
  }
  // This reference is taken after items_ has been reassigned; one taken earlier would dangle.
  nlohmann::json& rows = items_[0]["list"];
  int32_t rc = kPayFailed;
  {
    // The inner block ends the wait hint before a result message or dialog opens.
    common::TWaitHint hint("缴费处理中");
    rc = common::GetIPaymentMgr()->PayBySfxy(rows, agreement, nullptr, 0);
  }
  auto* ui = common::GetIUIService().Get();
  if (rc == kPaySucceeded) {
    // A successful call does not mean that each row is paid, so the rows are sorted by their own
    // state. With 5 rows, 5 paid gives the success message and 5 processing gives the pending
    // message, while 3 paid and 2 processing opens the detail dialog with 5, 2 and the failures.
    const RowOutcomes outcomes = SortRowOutcomes(rows);
    const int count = static_cast<int>(rows.size());
    if (outcomes.paid == count) ui->ShowInfo(kPaidInfo, 0);
    else if (outcomes.processing == count) ui->ShowInfo(kAllProcessingInfo, 0);
    else ShowJksbDetail(count, outcomes.processing, outcomes.failures);
  } else if (rc == kPayTimedOut) {
    ui->ShowWarning(kTimeoutWarning, 0);
  } else {
    ui->ShowWarning("缴费失败：" + PaymentMgrLastError(), 0);
  }
  return rc;
}

// ShowSelectSfxy runs on items_ before the split, so the user chooses per original group and the
// annuity sub-groups then take over their parent's sfxy.
int TFrmJkfsXz::PayPerGroup() {
  if (!ShowSelectSfxy(sfxys_, items_)) return kPayDeclined;
  items_ = SplitZynjGroups();
  return PayGroups();
}

// Pays each group with its own agreement and goes on after a failure, then reports once for all.
// The result ranks success over time-out over failure: one timed-out group and one successful
// group return kPaySucceeded. The row counters are separate from that result, so the detail dialog
// still opens in this case.
int TFrmJkfsXz::PayGroups() {
  int result = kPayFailed;
  int total = 0;
  int processing = 0;
  int failed = 0;
  int timedOut = 0;
  nlohmann::json failures = nlohmann::json::array();
  {
    common::TWaitHint hint("缴费处理中");
    for (auto& group : items_) {
      const int count = GroupRowCount(group);
      total += count;
      nlohmann::json& rows = group["list"];
      const int32_t rc = common::GetIPaymentMgr()->PayBySfxy(rows, group.value("sfxy", nlohmann::json()), nullptr, 0);
      if (rc == kPayFailed) {
        failed += count;
        // The manager's error text is fetched before the next group's payment call, so that it
        // belongs to this group.
        const std::string error = PaymentMgrLastError();
        for (auto& row : rows) {
          // The reason is written into the row first, because failures receives a copy of it. The
          // row in items_ keeps the text as well.
          row["kkfhmc"] = error;
          failures.push_back(row);
        }
      } else if (rc == kPaySucceeded) {
        result = kPaySucceeded;
        const RowOutcomes outcomes = SortRowOutcomes(rows);
        processing += outcomes.processing;
        failed += static_cast<int>(outcomes.failures.size());
        for (const auto& row : outcomes.failures) failures.push_back(row);
      } else if (rc == kPayTimedOut) {
        // A time-out replaces the initial kPayFailed but does not hide an earlier success.
        if (result != kPaySucceeded) result = kPayTimedOut;
        timedOut += count;
        for (auto& row : rows) {
          row["kkfhmc"] = kTimeoutRowText;
          failures.push_back(row);
        }
      }
    }
  }
  if (failed > 0 || timedOut > 0) ShowJksbDetail(total, processing, failures);
  else common::GetIUIService()->ShowInfo(kPaidInfo, 0);
  return result;
}

// Collects rows into vouchers, an array of row arrays, by their dzsphm. Rows with D1, D2, D1 give
// two vouchers, one of 2 rows and one of 1. Looking at voucher[0] is enough because a voucher
// starts with one row and later rows must match it.
void TFrmJkfsXz::AddToVoucher(nlohmann::json& vouchers, const nlohmann::json& row) const {
  for (auto& voucher : vouchers) {
    if (rtl::SameText(rtl::JsonMemberText(voucher[0], "dzsphm"), rtl::JsonMemberText(row, "dzsphm"))) {
      voucher.push_back(row);
      return;
    }
  }
  vouchers.push_back(nlohmann::json::array({row}));
}

// Issues one voucher request per group, sums up the outcomes in a message and hands out the
// printable vouchers. The file is asked for once the confirmation is accepted, and cancelling
// either one returns before anything is issued or saved.
int TFrmJkfsXz::IssueVouchers() {
  std::string fileName;
  if (!ShowJkqr(kChannelVoucher, lblZje->Caption(), lblZnj->Caption(), nlohmann::json(), imgYhdpzjk->Picture()) ||
      !SelectPdfFile(fileName)) {
    return kPayDeclined;
  }
  int result = kPayFailed;
  nlohmann::json vouchers = nlohmann::json::array();
  const nlohmann::json account = ChosenDepositAccount();
  // The account number is remembered before issuing, so it is kept even when the requests fail.
  SaveLastUseYhzh(rtl::JsonMemberText(account, "yhzh"));
  int issued = 0;
  int failed = 0;
  int timedOut = 0;
  int groups = 0;
  {
    common::TWaitHint hint("缴费凭证开具中");
    items_ = SplitZynjGroups();
    // Counted after the split, because the message counts requests and not the groups the user
    // saw.
    groups = static_cast<int>(items_.size());
    for (auto& group : items_) {
      nlohmann::json& rows = group["list"];
      const int32_t rc = common::GetIPaymentMgr()->IssueYhdjkpz(rows, account, nullptr, 0);
      if (rc == kPayFailed) {
        // Success is kept here too, but without one the last outcome counts: a failure after a
        // time-out gives kPayFailed, where PayGroups would keep kPayTimedOut.
        if (result != kPaySucceeded) result = kPayFailed;
        ++failed;
      } else if (rc == kPaySucceeded) {
        result = kPaySucceeded;
        ++issued;
        for (const auto& row : rows) {
          // A row without dyzt counts as 0 and is left out, so a successful request may add
          // nothing to vouchers.
          if (MemberInt(row, "dyzt", 0) == 1) AddToVoucher(vouchers, row);
        }
      } else if (rc == kPayTimedOut) {
        if (result != kPaySucceeded) result = kPayTimedOut;
        ++timedOut;
      }
    }
  }
  // Zero counts for failures and time-outs are left out. With 3 groups, 1 issued, 1 failed and 1
  // timed out, the text reads 本次共开具缴费凭证3笔，成功1笔，失败1笔，超时1笔。
  std::string text = rtl::Format("本次共开具缴费凭证%d笔，成功%d笔", {groups, issued});
  if (failed > 0) text += rtl::Format("，失败%d笔", {failed});
  if (timedOut > 0) text += rtl::Format("，超时%d笔", {timedOut});
  text += "。";
  auto* ui = common::GetIUIService().Get();
  if (result != kPaySucceeded) {
    ui->ShowInfo(text, 0);
    return result;
  }
  ui->ShowInfo(issued == groups ? "缴费凭证开具成功。" : text, 0);
  // Vouchers can be empty after a success, when no issued row had dyzt 1.
  if (!vouchers.empty()) HandOutVouchers(vouchers, fileName);
  return result;
}

}  // namespace velquor
