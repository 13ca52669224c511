// The quick declare-and-pay run: the chosen items submitted as one declaration per group, polled for their
// results, the company's arrears fetched and the declared ones paid by the chosen agreement; then the
// result dialog, the home page's to-do items and the dialog's next state.

#include "common/common_utils.h"
#include "common/delay.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "host/rcsb_mx_items.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/home_page_notice.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/records_function.h"
#include "velquor/widgets/frame_yclxx.h"
#include "velquor/payment/kjsbjf_dialog.h"
#include "velquor/payment/kjsbjf_qr_dialog.h"
#include "velquor/payment/kjsbjf_result_dialog.h"
#include "velquor/core/payment_json.h"
#include "velquor/payment/quick_pay_groups.h"
#include "velquor/payment/quick_pay/quick_pay_items.h"
#include "velquor/core/shared_dialogs.h"

namespace velquor {

namespace {

constexpr int kSubmitStep = 100;
constexpr int kWaitStep = 6000;
constexpr int kPayStep = 6000;
// Bounds the wait for one declaration: 60 rounds with a pause of 2000 each make 120000 in Delay's
// unit, plus the time of the calls themselves.
constexpr int kQuickPayPolls = 60;
constexpr uint32_t kQuickPayPollPause = 2000;
const char* const kDeclarationTodos[] = {"M7300-01-04-01-00", "M7300-01-04-01-01", "M7300-01-04-01-02"};
constexpr char kArrearsTodo[] = "M7300-01-05-01-00";

// The run keeps its caller's thread busy, so waiting messages are handled here. That can let
// clicks through as well, which is why btnSbjfClick disables its button before the run.
void ProcessMessages() {
  int quitCode = 0;
  common::ProcessPendingMessages(quitCode);
}

// The display may have no view, so a null progress is accepted and ignored.
void Advance(host::IProgressView* progress, int step) {
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + step);
}

// Sending alone isn't enough: a declaration still at state 0 after the last poll, or ended in
// another state than 1, is left out of payment.
bool DeclaredOk(const nlohmann::json& declaration) {
  return MemberFlag(declaration, "send_success") && MemberInt(declaration, "sbzt", 0) == 1;
}

// The states counted into paidCount, which decides whether the arrears to-do can be removed.
bool Paid(int jkzt) { return jkzt == 3 || jkzt == 5 || jkzt == 7; }

void SendToHomePage(const std::string& funcCode, const std::string& funcParam) {
  SendHomePageDelete(kHomePageTodoMessage, funcCode, funcParam);
  SendHomePageDelete(kHomePageReminderMessage, funcCode, funcParam);
}

// Polls a sent declaration until the manager gives a state other than 0, at most kQuickPayPolls times.
void AwaitResult(nlohmann::json& declaration, host::IProgressView* progress) {
  // Starts at 0 so that a declaration without a result after the last round still reads as 0,
  // which RunSequence counts as being processed. The state is checked before the pause, so an
  // immediate result costs no delay.
  declaration["sbzt"] = 0;
  for (int round = 0; round < kQuickPayPolls; ++round) {
    common::GetIHdsbMgr()->FetchDeclarationResult(declaration, progress, 100);
    if (MemberInt(declaration, "sbzt", 0) != 0) return;
    common::TCommonUtils::Delay(kQuickPayPollPause);
  }
}

// The arrears of the declared groups paid by the agreement; their outcome written into the declarations.
void PayDeclared(QuickPayOutcome& out, const nlohmann::json& agreement, host::IProgressView* progress) {
  // Works in three passes: collect the arrears that belong to declared groups, pay them in one
  // call, then carry the outcome back by yzpzxh. If the arrears can't be read, it returns before
  // arrearsLoaded is set, and DeclareAndPay then keeps the arrears to-do.
  auto payments = common::GetIPaymentMgr();
  nlohmann::json arrears;
  if (!payments->LoadQfxxList(arrears, progress, kPayStep, nullptr) || !arrears.is_array()) {
    for (auto& declaration : out.declarations) declaration["jkjgxxxx"] = "获取欠费信息失败";
    return;
  }
  out.arrearsLoaded = true;
  out.arrearsCount = arrears.size();
  nlohmann::json toPay = nlohmann::json::array();
  for (auto& declaration : out.declarations) {
    if (!DeclaredOk(declaration)) continue;
    // Assumes no match until one is found. The text is cleared by the first matching row, and
    // several arrears rows may belong to one declaration, so the search goes on after a match.
    declaration["jkjgxxxx"] = "未匹配到对应的欠费信息";
    for (const auto& row : arrears) {
      if (!rtl::SameText(rtl::JsonMemberText(row, "yzpzxh"), rtl::JsonMemberText(declaration, "yzpzxh"))) continue;
      declaration["jkjgxxxx"] = "";
      toPay.push_back(row);
    }
  }
  // Nothing is paid, but the payment's share of the bar is still used up.
  if (toPay.empty()) {
    Advance(progress, kPayStep);
    return;
  }
  // toPay holds copies of the arrears rows. The states are read from these copies after the call,
  // so they must be matched to the declarations once more below.
  const int32_t code = payments->PayBySfxy(toPay, agreement, progress, kPayStep);
  for (const auto& row : toPay) {
    if (Paid(MemberInt(row, "jkzt", 0))) ++out.paidCount;
  }
  std::string error;
  if (code == -1) payments->GetErrorText(error);
  for (auto& declaration : out.declarations) {
    if (!DeclaredOk(declaration)) continue;
    // With -1 or 1 the declarations get the error or the timeout text, and their jkzt stays at the
    // 0 set by RunSequence.
    if (code == -1 || code == 1) {
      declaration["jkjgxxxx"] = code == -1 ? error : std::string("缴费超时");
      continue;
    }
    for (const auto& row : toPay) {
      if (!rtl::SameText(rtl::JsonMemberText(row, "yzpzxh"), rtl::JsonMemberText(declaration, "yzpzxh"))) continue;
      declaration["jkzt"] = MemberInt(row, "jkzt", 0);
      declaration["jkjgxxxx"] = rtl::JsonMemberText(row, "kkfhmc");
    }
  }
}

}  // namespace

// The chosen account, the security check and the confirmation are passed in turn before anything
// is sent. The button is disabled only after all three, so a refusal leaves it usable.
void TFrmKjsbjf::btnSbjfClick(vcl::TObject*) {
  const int agreement = ChosenAgreement();
  if (agreement < 0) {
    common::GetIUIService()->ShowWarning("请先选择缴费账号。", 0);
    return;
  }
  if (!Dialogs().securityCheck()) return;
  ChosenGroups chosen = GroupChosenItems(*items_);
  if (!ConfirmQuickDeclare(agreements_[agreement], chosen.total)) return;
  btnSbjf->SetEnabled(false);  // no second run while this one lasts
  DeclareAndPay(chosen.groups, agreements_[agreement]);
}

// Submits every group first and only then polls them one by one, so later groups can be processed
// while earlier ones are awaited. Payment comes last, because it needs the final states.
QuickPayOutcome TFrmKjsbjf::RunSequence(const std::vector<rtl::ComPtr<host::IRcsbMxItems>>& groups,
                                        const nlohmann::json& agreement, int& allCount) {
  const int n = static_cast<int>(groups.size());
  ProgressDisplay display("社保费申报缴费", 100);
  host::IProgressView* progress = display.View();
  if (progress != nullptr) {
    // Two groups give 100 * 2 + 6000 * 2 + 2 * 6000 = 24200. The last two shares are for fetching
    // the arrears and for paying.
    progress->SetMax(kSubmitStep * n + kWaitStep * n + 2 * kPayStep);
    progress->SetPosition(0);
  }
  auto declarations = common::GetIHdsbMgr();
  rtl::ComPtr<host::IRcsbMxItems> all;
  // Loaded without any filter and before the first submission, so allCount covers all undeclared
  // items and not just this month's. DeclareAndPay subtracts the results of the run from it.
  declarations->LoadUndeclaredItems(all, "", "", "", "", "", "", "", "");
  allCount = all != nullptr ? all->GetCount() : 0;
  QuickPayOutcome out;
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  for (const auto& group : groups) {
    nlohmann::json declaration = DeclarationOf(*group);
    declaration["send_success"] = declarations->SubmitDeclaration(djxh, group.Get(), declaration, progress, 100);
    declaration["jkzt"] = 0;
    out.declarations.push_back(std::move(declaration));
  }
  // Set outright, so the bar stands at the end of the submit share however far the calls moved it.
  if (progress != nullptr) progress->SetPosition(kSubmitStep * n);
  ProcessMessages();
  for (auto& declaration : out.declarations) {
    if (!MemberFlag(declaration, "send_success")) {
      Advance(progress, kWaitStep);
      continue;
    }
    const int32_t position = progress != nullptr ? progress->GetPosition() : 0;
    AwaitResult(declaration, progress);
    const int sbzt = MemberInt(declaration, "sbzt", 0);
    // Counts items and not declarations: a successful group of three adds 3. States other than 0
    // and 1 enter neither count and so show up as a remainder in DeclareAndPay.
    if (sbzt == 1) out.successCount += MemberInt(declaration, "yclxxCount", 0);
    if (sbzt == 0) out.processingCount += MemberInt(declaration, "yclxxCount", 0);
    // Measured from the position before the polling, so a result in the first round and one in the
    // last both use exactly one share.
    if (progress != nullptr) progress->SetPosition(position + kWaitStep);
  }
  if (out.successCount > 0) PayDeclared(out, agreement, progress);
  else Advance(progress, 2 * kPayStep);
  return out;
}

void TFrmKjsbjf::DeclareAndPay(const std::vector<rtl::ComPtr<host::IRcsbMxItems>>& groups,
                               const nlohmann::json& agreement) {
  int allCount = 0;
  const QuickPayOutcome out = RunSequence(groups, agreement, allCount);
  const int itemCount = items_ != nullptr ? items_->GetCount() : 0;
  const int answer =
      ShowQuickDeclareResult(out.declarations, itemCount - out.successCount - out.processingCount > 0);
  ClearAgreementChoice();
  // Items in process count as done here: of 8 undeclared items, 6 declared and 2 in process leave
  // 0, and the to-dos go. One failed or unchosen item keeps them.
  if (allCount - out.successCount - out.processingCount == 0) {
    for (const char* code : kDeclarationTodos) SendToHomePage(code, "sbtype=0");
  }
  // Compares with all arrears fetched, not just those of this run, so one unpaid older row keeps
  // the to-do. An empty list that was really loaded also removes it.
  if (out.arrearsLoaded && out.arrearsCount == static_cast<size_t>(out.paidCount)) SendToHomePage(kArrearsTodo, "");
  // Only a retry keeps the dialog open, with freshly downloaded items. The other answers end it,
  // and OK also opens the declaration records.
  if (answer == vcl::mrOk) {
    SetModalResult(vcl::mrOk);
    common::GetIPlatformManager()->OpenFunction(nullptr, kDeclarationRecordsFunction, "");
  } else if (answer == vcl::mrRetry) {
    Reload();
  } else {
    SetModalResult(vcl::mrCancel);
  }
}

// The cards are freed before the items they were built from are replaced. A positive count
// rebuilds them, while zero or a negative count shows a message and closes the dialog.
void TFrmKjsbjf::Reload() {
  FreeCards();
  ProgressDisplay display("正在刷新，请稍候", 100);
  auto declarations = common::GetIHdsbMgr();
  const int32_t count = declarations->DownloadUndeclaredItems(-1, display.View(), 100, false, 0, 0, false);
  if (count > 0) {
    items_ = nullptr;
    LoadThisMonthItems(items_);
    BuildCards();
  }
  // Closed here and not left to the destructor, so the progress display is gone before a message
  // appears.
  display.Close();
  if (count == 0) {
    common::GetIUIService()->ShowInfo("未查询到未申报信息。", 0);
    SetModalResult(vcl::mrCancel);
  } else if (count < 0) {
    std::string error;
    declarations->GetErrorText(error);
    common::GetIUIService()->ShowWarning("获取未申报数据失败：" + error, 0);
    SetModalResult(vcl::mrCancel);
  }
}

}  // namespace velquor
