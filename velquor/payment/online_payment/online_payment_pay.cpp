// 立即缴费 of TFrmOnlinePayment: the picked arrears become payment groups by (tax office, annuity flag),
// pass the rules of the tax authority, are paid through the payment-method choice, and the list is
// reloaded; the home page drops its arrears reminders and the follow-up function opens when nothing is left.

#include <set>

#include "common/dictionary_tables.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "grid/adv_string_grid.h"
#include "host/sys_param_intf.h"
#include "host/typed_tables_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/area_values.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/payment/online_payment/online_payment_view.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/core/shared_dialogs.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The group of the row's (tax office, annuity flag), opened when it is new.
nlohmann::json& PaymentGroupOf(nlohmann::json& groups, const nlohmann::json& row) {
  // Groups are kept in the order their first row arrives, and the tax office is matched without
  // regard to case. Rows of offices X, Y, X with equal annuity flags give two groups, X holding
  // two rows and Y one.
  const std::string hsjg = rtl::JsonMemberText(row, "hsjg");
  const bool annuity = MemberFlag(row, "isZynj");
  for (auto& group : groups) {
    if (rtl::SameText(rtl::JsonMemberText(group, "hsjg"), hsjg) && MemberFlag(group, "isZynj") == annuity) return group;
  }
  // The empty list is created as an array here, so callers can append to it and loop over it
  // without testing it first. The reference returned points into the groups array; opening another
  // group can move the elements, so it must be used before the next call.
  groups.push_back({{"hsjg", hsjg}, {"isZynj", annuity}, {"list", nlohmann::json::array()}});
  return groups.back();
}

int DayNumber(const nlohmann::json& rule, const char* key, int fallback) {
  return MemberInt(rule, key, fallback);
}

}  // namespace

// The selection is not stored anywhere as a list: it is read afresh from the grid's state, and the
// rows are copied out of arrears_. Nothing picked gives an empty array.
nlohmann::json TFrmOnlinePayment::CollectSelection() const {
  nlohmann::json groups = nlohmann::json::array();
  // A picked row stands for its whole merged block, so the rows down to MergeEnd go in together.
  // Grid row 0 is the header, hence the shift by one: a block over rows 1 to 2 takes arrears_[0]
  // and arrears_[1].
  const auto take = [&](int first) {
    for (int row = first; row <= MergeEnd(first); ++row)
      PaymentGroupOf(groups, arrears_[row - 1])["list"].push_back(arrears_[row - 1]);
  };
  if (radioMode_) {
    // The index starts at -1 for no choice, and the test for a positive row also keeps the header
    // row from reaching arrears_[-1].
    if (selectedRadioRow_ > 0) take(selectedRadioRow_);
    return groups;
  }
  for (int row = 1; row < grid_->RowCount(); ++row) {
    // Only the base cell speaks for a merged block. With a block over rows 1 to 2, row 2 is passed
    // over because take(1) has already included it; taking it again would put the same arrears
    // into the payment twice.
    if (grid_->IsMergedCell(kArrearsColCheck, row) && !grid_->IsBaseCell(kArrearsColCheck, row)) continue;
    bool state = false;
    if (grid_->GetCheckBoxState(kArrearsColCheck, row, state) && state) take(row);
  }
  return groups;
}

// Returns true when the payment may go on. The distinct agency and insurance type pairs are sent
// in one query, and the rules that come back are held against today's day of the month. Unless the
// switch reads Y, nothing is checked.
bool TFrmOnlinePayment::CheckJfqx(const nlohmann::json& groups) {
  std::string enabled;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_SBJFQXJK", "", enabled);
  if (!rtl::SameText(enabled, "Y")) return true;
  common::TWaitHint hint("缴费期限校验");
  common::DictTable lbTable;
  common::GetDictSbjbjgLb(lbTable);
  auto agencyLists = lbTable ? lbTable.As<host::ISbjbjgLbTable>() : nullptr;
  nlohmann::json queries = nlohmann::json::array();
  nlohmann::json periods = nlohmann::json::array();
  // Two sets keep the work small: one holds agency and type for the queries, the other adds the
  // period for the checks. Two rows of one agency and type for October and November make one query
  // but two periods.
  std::set<std::string> queried;
  std::set<std::string> listed;
  for (const auto& group : groups) {
    for (const auto& row : group["list"]) {
      const std::string sbjbjg = rtl::JsonMemberText(row, "sbjbjgDm");
      const std::string xzlx = rtl::JsonMemberText(row, "xzlxDm");
      // Rows from another source, or without an insurance type, are not held against the
      // declaration window and pass this check.
      if (rtl::JsonMemberText(row, "sjly") != "01" || xzlx.empty()) continue;
      if (queried.insert(sbjbjg + xzlx).second) {
        // The list starts with the row's own agency, so the query still names an agency when the
        // dictionary table is unavailable.
        nlohmann::json codes = nlohmann::json::array({sbjbjg});
        if (agencyLists) agencyLists->GetSbjbjgDmLb(sbjbjg, codes);
        queries.push_back({{"sbjbjgDmLb", codes}, {"xzlxDm", xzlx}});
      }
      const std::string ssqq = rtl::JsonMemberText(row, "skssqq");
      const std::string ssqz = rtl::JsonMemberText(row, "skssqz");
      if (listed.insert(sbjbjg + xzlx + ssqq + ssqz).second) {
        periods.push_back({{"sbjbjgDm", sbjbjg}, {"xzlxDm", xzlx}, {"ssqq", ssqq}, {"ssqz", ssqz}});
      }
    }
  }
  if (queries.empty()) return true;
  nlohmann::json rules = nlohmann::json::array();
  auto declarations = common::GetIHdsbMgr();
  // Without rules the window cannot be judged, so a failed query refuses the payment and shows the
  // manager's own error text. The wait hint is hidden first, so that it does not stand beside the
  // warning.
  if (!declarations->QuerySbqxRules(queries, rules)) {
    hint.Hide();
    std::string error;
    declarations->GetErrorText(error);
    common::Warn(error);
    return false;
  }
  const double now = rtl::Now();
  // Months are compared as yyyy-mm text, which sorts in calendar order. This needs period dates
  // whose first seven characters have the same form.
  const std::string month = rtl::FormatDateTime("yyyy-mm", now);
  const int day = std::stoi(rtl::FormatDateTime("d", now));
  std::vector<std::string> texts;
  for (const auto& period : periods) {
    const std::string ssqq = rtl::JsonMemberText(period, "ssqq");
    const std::string ssqz = rtl::JsonMemberText(period, "ssqz");
    for (const auto& rule : rules) {
      const auto& lb = rule.value("sbjbjgDmLb", nlohmann::json::array());
      // A rule belongs to the period whose agency is the first code of its list; the further codes
      // are not compared.
      const std::string firstAgency = lb.empty() ? "" : rtl::JsonValueText(lb[0]);
      if (lb.empty() || firstAgency != rtl::JsonMemberText(period, "sbjbjgDm") ||
          rtl::JsonMemberText(rule, "xzlxDm") != rtl::JsonMemberText(period, "xzlxDm")) {
        continue;
      }
      const std::string sqxz = rtl::JsonMemberText(rule, "sqxz");
      // In December 2026, 00 applies to a period that contains the month, such as 2026-12-01 to
      // 2026-12-31, 01 to one that ended in an earlier month, such as November, and 02 to every
      // period. A rule with another value is ignored.
      const bool applies = (sqxz == "00" && rtl::Copy(ssqq, 1, 7) <= month && rtl::Copy(ssqz, 1, 7) >= month) ||
                           (sqxz == "01" && rtl::Copy(ssqz, 1, 7) < month) || sqxz == "02";
      if (!applies) continue;
      // The fallbacks 0 and 31 leave that side of the window open, since a day of the month lies
      // between 1 and 31. Both limits are inclusive: with 1 to 15, day 15 passes and day 20 is
      // refused.
      const int from = DayNumber(rule, "yxsbjfrqq", 0);
      const int to = DayNumber(rule, "yxsbjfrqz", 31);
      if (from <= day && day <= to) continue;
      const std::string sbjbjg = rtl::JsonMemberText(period, "sbjbjgDm");
      const std::string text = rtl::Format(
          "%s下[%s]%s属期数据可申报时间为每个月%s-%s号",
          {AgencyName(sbjbjg), XzlxName(rtl::JsonMemberText(period, "xzlxDm")),
           ssqq + "至" + ssqz, rtl::JsonMemberText(rule, "yxsbjfrqq"), rtl::JsonMemberText(rule, "yxsbjfrqz")});
      // Several rules can lead to the same sentence; it is shown once, in the order found.
      if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
  }
  if (texts.empty()) return true;
  hint.Hide();
  std::string all;
  for (const auto& text : texts) all += text + "\r\n";
  common::Warn(all);
  return false;
}

// Returns true when the payment may go on, which includes an empty selection, a switched-off area
// setting and an unavailable rule table. An exception is logged and counts as a refusal.
bool TFrmOnlinePayment::CheckSBYXQ(const nlohmann::json& groups) {
  common::LogTrace trace("TFrmOnlinePayment.CheckSBYXQ");
  try {
    if (groups.empty() || !rtl::SameText(AreaDifferValue("EnableSbfsbqxkz"), "Y")) return true;
    common::DictTable table;
    common::GetDictSbqxRules(table);
    auto rules = table ? table.As<host::ISbqxRules>() : nullptr;
    if (!rules) return true;
    std::string message;
    // The answer of Prepare decides the path: -1 refuses the whole payment with its message, 3
    // goes on to the check of each row, and any other value lets the payment through.
    const int32_t prepared = rules->Prepare("3", message);
    if (prepared == -1) {
      common::GetIUIService()->ShowMessageWithButton(message, "确定", "提示信息");
      return false;
    }
    if (prepared != 3) return true;
    common::DictTable typeTable;
    common::GetDictXzlxBySylx(typeTable);
    auto types = typeTable ? typeTable.As<host::IXzlxTable>() : nullptr;
    // Reasons are gathered over all rows, so the user sees every refused item in one message
    // instead of one per attempt.
    std::string refused;
    for (const auto& group : groups) {
      for (const auto& row : group["list"]) {
        std::string code1;
        std::string code2;
        const std::string sbjbjg = rtl::JsonMemberText(row, "sbjbjgDm");
        // Without the type table both codes stay empty, and the row is still put to CheckItem.
        if (types) {
          types->FindXzlx(sbjbjg, rtl::JsonMemberText(row, "zsxmDm"), rtl::JsonMemberText(row, "zspmDm"), rtl::JsonMemberText(row, "zszmDm"),
                          "2", "02", code1, code2);
        }
        std::string reason;
        if (rules->CheckItem("3", sbjbjg, reason, code1, code2) == -1) refused += "\n\r" + reason;
      }
    }
    if (refused.empty()) return true;
    common::GetIUIService()->ShowMessageWithButton(refused, "确定", "提示信息");
    return false;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmOnlinePayment.CheckSBYXQ]") + e.what());
    return false;
  }
}

bool TFrmOnlinePayment::CheckOneSwjg(const nlohmann::json& groups) {
  // What is counted are groups, which differ by office or by annuity flag. The annuity option
  // lifts the limit, and an empty selection passes.
  if (annuityOption_ || groups.size() < 2) return true;
  common::Warn("本次提交的缴费信息存在多个主管税务机关，一次只能提交一个主管税务机关的缴费信息，请重新选择提交。");
  return false;
}

bool TFrmOnlinePayment::CheckOneYzpzxh(const nlohmann::json& groups) {
  if (area_ != "63" && area_ != "31") return true;
  for (const auto& group : groups) {
    const auto& rows = group["list"];
    if (rows.empty()) continue;
    // The first row's number is the measure for its group; the comparison does not reach across
    // groups.
    const std::string first = rtl::JsonMemberText(rows[0], "yzpzxh");
    for (const auto& row : rows) {
      if (rtl::SameText(rtl::JsonMemberText(row, "yzpzxh"), first)) continue;
      common::Warn("单笔只能缴纳一个应征凭证序号的社保费，请核对后重新提交。");
      return false;
    }
  }
  return true;
}

void TFrmOnlinePayment::btnljjkClick(vcl::TObject*) {
  if (!common::GetIUIService()->AskYesNo("扣费前请确认扣费险种、金额是否正确。", 0)) return;
  nlohmann::json groups = CollectSelection();
  // The checks stop at the first refusal, so the user gets one warning at a time. They all come
  // before the security dialog, which is not shown for a payment that the rules forbid.
  if (!CheckJfqx(groups) || !CheckSBYXQ(groups) || !CheckOneSwjg(groups) || !CheckOneYzpzxh(groups)) return;
  if (!Dialogs().securityCheck()) return;
  int channel = 0;
  // The totals are handed over as the captions of the summary labels, so the dialog shows the same
  // figures as the view. A declined choice leaves the list and the selection as they were; any
  // other result reloads.
  const int result = ShowJkfsXz(groups, sfxys_, ckzhs_, lblZje->Caption(), lblZnj->Caption(), channel);
  if (result == kPayDeclined) return;
  ReloadAfterPaying(channel);
}

// The old rows are cleared before the query, so a failed reload leaves an empty grid instead of
// arrears that may just have been paid.
void TFrmOnlinePayment::ReloadAfterPaying(int channel) {
  bool loaded = false;
  {
    // The inner block ends the wait hint before a warning is shown or another function is opened.
    common::TWaitHint hint("正在刷新，请稍候");
    ClearGrid();
    arrears_ = nlohmann::json::array();
    loaded = common::GetIPaymentMgr()->LoadQfxxList(arrears_, nullptr, 0, condition_.is_null() ? nullptr : &condition_);
    if (loaded) {
      for (auto& row : arrears_) row["kkztdm"] = "04";
    }
  }
  if (!loaded) {
    std::string error;
    common::GetIPaymentMgr()->GetErrorText(error);
    common::Warn("欠费信息刷新失败：" + error);
    return;
  }
  FillGrid();
  DropOverdueReminder();
  // The overdue reminder is judged on each successful reload, but the to-do notice and the
  // follow-up function wait until no row is left.
  if (!arrears_.empty()) return;
  SendHomeNotice(kHomePageTodoMessage);
  common::GetIPlatformManager()->OpenFunction(
      nullptr, std::string("M7300-") + (channel == kChannelVoucher ? "01-05-02-00" : "01-06-05-00"), "");
}

void TFrmOnlinePayment::DropOverdueReminder() {
  const double now = rtl::Now();
  auto funcs = common::GetIBaseFuncs();
  for (const auto& row : arrears_) {
    // A date that parses to 0 counts as no deadline. One row past its deadline is enough to keep
    // the reminder; an empty list passes the loop and drops it.
    const double deadline = funcs->ParseDate(rtl::JsonMemberText(row, "jkqx"), nullptr, 0);
    if (deadline != 0 && now > deadline) return;
  }
  SendHomeNotice(kHomePageReminderMessage);
}

void TFrmOnlinePayment::SendHomeNotice(win::UINT message) {
  SendHomePageDelete(message, "M7300-" + std::string(kOnlinePaymentMenuCode), "");
}

}  // namespace velquor
