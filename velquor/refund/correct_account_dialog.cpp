/*
 * Lets the user pick another registered refund account for one application and submits the change.
 * FormShow arms a timer whose tick loads the accounts into accounts_ and fills the three boxes in
 * that order, so one item index stands for the same account in all of them. Submitting reads that
 * index from the account number box, takes the full record from accounts_ and sends it; success
 * fills result_ and closes with OK. The application must be set before the dialog is shown,
 * because loading compares its account number with the list. ShowCorrectAccount runs this order
 * and frees the dialog.
 */
#include "velquor/refund/correct_account_dialog.h"

#include "common/intf/sbfjn_service_intf.h"
#include "common/intf/yhxx_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_form.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_CorrectAccount_bind.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/refund_combo.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_viewer_rules.h"

namespace velquor {

namespace {

// Milliseconds between showing the dialog and the first service call.
constexpr unsigned kInitDelayMs = 100;

}  // namespace

Tfrm_CorrectAccount::Tfrm_CorrectAccount(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::Bindfrm_CorrectAccount(*this);
}

const vcl::TComponentClass& Tfrm_CorrectAccount::StaticClass() {
  // Built on the first call and shared afterwards; the parent's class is passed along so that the
  // class chain stays complete.
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<Tfrm_CorrectAccount>(
      "Tfrm_CorrectAccount", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void Tfrm_CorrectAccount::LoadLayout() { LoadVelquorLayout(*this); }

void Tfrm_CorrectAccount::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  tmrInit_ = vcl::Create<vcl::TTimer>(this);
  // Kept off until FormShow arms it, so that no tick comes while the dialog is still being
  // created.
  tmrInit_->SetEnabled(false);
  tmrInit_->SetInterval(kInitDelayMs);
  tmrInit_->SetOnTimer([this](vcl::TObject* timer) { tmrInitTimer(timer); });
}

void Tfrm_CorrectAccount::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // Cleared at every showing, so that a cancelled run cannot hand back the result of an earlier
  // one.
  result_ = nullptr;
  // The lists load once the dialog is visible.
  tmrInit_->SetEnabled(true);
}

void Tfrm_CorrectAccount::tmrInitTimer(vcl::TObject*) {
  // Makes the timer one-shot. Switched off before the load, because a load or message box lasting
  // longer than the interval could otherwise let a second tick start another load.
  tmrInit_->SetEnabled(false);
  const common::TWaitForm wait("正在初始化");
  try {
    LoadAccounts();
  } catch (const std::exception& e) {
    // A throw is logged and goes no further; the dialog stays open with whatever was filled up to
    // then.
    common::LogError(std::string("[Tfrm_CorrectAccount.tmrInitTimer]") + e.what());
  }
}

void Tfrm_CorrectAccount::LoadAccounts() {
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  rtl::ComPtr<common::IYhxxServiceIntf> banks = common::GetIYhxxServiceIntf();
  // A refusal here shows the service's text and leaves the dialog open with accounts_ empty, so
  // submitting then cannot find a chosen account. The two checks below close the dialog instead.
  if (!banks->GetYhxxpz(djxh, HostProgressView().Get(), 0)) {
    common::Inform(banks->GetErrorMsg());
    return;
  }
  rtl::ComPtr<common::ISbfjnService> payments = common::GetISbfjnService();
  nlohmann::json accounts;
  if (!payments->synCxnsrckzhbgxx(djxh, accounts, true, HostProgressView().Get(), 0)) {
    common::Inform(payments->GetErrorMsg());
    SetModalResult(vcl::mrCancel);
    return;
  }
  // A reply that is null or an object counts as no accounts too, since FillBoxes reads the reply
  // by position.
  if (!accounts.is_array() || accounts.empty()) {
    common::Inform("该单位不存在退费银行账号，请先登记退费银行账号再进行退费。");
    SetModalResult(vcl::mrCancel);
    return;
  }
  // Taken over after all checks have passed, so accounts_ is either the initial empty array or a
  // filled one.
  accounts_ = std::move(accounts);
  FillBoxes();
}

// Builds three parallel lists with one entry per account, in the order of accounts_. Two accounts
// at the same bank therefore give two equal kind entries; merging them would shift the later
// positions and break the shared index.
void Tfrm_CorrectAccount::FillBoxes() {
  rtl::ComPtr<common::IYhxxServiceIntf> banks = common::GetIYhxxServiceIntf();
  std::vector<ComboEntry> names;
  std::vector<ComboEntry> kinds;
  std::vector<ComboEntry> numbers;
  int current = -1;
  for (size_t i = 0; i < accounts_.size(); ++i) {
    const nlohmann::json& account = accounts_[i];
    const std::string yhhbDm = RefundPathText(account, "yhhbDm");
    std::string kindName;
    banks->GetYhhbMc(yhhbDm, kindName);
    // The entry's value is the position in accounts_, while a kind entry carries its bank code.
    // Selection in this dialog goes by item index and does not read these values.
    names.push_back({RefundPathText(account, "zhmc"), std::to_string(i)});
    kinds.push_back({kindName, yhhbDm});
    // Account numbers are shown masked, as in the account step.
    numbers.push_back({MaskRefundAccount(RefundPathText(account, "yhzh")), std::to_string(i)});
    // The first match wins. If the application's number is that of the third account, current
    // becomes 2; without a match it stays -1 and the boxes start with nothing selected.
    if (current < 0 && RefundPathText(account, "yhzh") == RefundPathText(application_, "yhzh")) {
      current = static_cast<int>(i);
    }
  }
  FillCombo(*cbbZhmc, names, false);
  FillCombo(*cbbTfyh, kinds, false);
  FillCombo(*cbbYhzh, numbers, false);
  ChooseIndex(current);
}

void Tfrm_CorrectAccount::ChooseIndex(int index) {
  // The box that the user changed is set again to the index it already has; the other two follow
  // it.
  for (controls::TNuvComboBox* box : {cbbZhmc, cbbTfyh, cbbYhzh}) box->SetItemIndex(index);
}

void Tfrm_CorrectAccount::cbbZhmcChange(vcl::TObject*) { ChooseIndex(cbbZhmc->ItemIndex()); }
void Tfrm_CorrectAccount::cbbTfyhChange(vcl::TObject*) { ChooseIndex(cbbTfyh->ItemIndex()); }
void Tfrm_CorrectAccount::cbbYhzhChange(vcl::TObject*) { ChooseIndex(cbbYhzh->ItemIndex()); }

void Tfrm_CorrectAccount::btnSubClick(vcl::TObject*) {
  nlohmann::json branch;
  // branch starts as null, so a lookup that fills in nothing is caught by the same object test as
  // a wrong reply.
  common::GetIYhxxServiceIntf()->GetYhyywdJson(RefundPathText(application_, "yhyywdDm"), branch);
  if (!branch.is_object()) {
    common::Inform("退费申请信息没查询到匹配的银行信息，请检查。");
    return;
  }
  const int index = cbbYhzh->ItemIndex();
  // The range test covers -1 for no selection as well as an empty accounts_; accounts_ is indexed
  // below only when it holds.
  const bool chosen = index >= 0 && index < static_cast<int>(accounts_.size());
  // The boxes show masked numbers, so the chosen account's own number is compared.
  if (chosen && rtl::SameText(RefundPathText(accounts_[index], "yhzh"), RefundPathText(application_, "yhzh"))) {
    common::Inform("账户信息未修改，无需提交申请。");
    // An unchanged account ends like a cancel: nothing is sent, and ShowCorrectAccount returns
    // false with a null account.
    SetModalResult(vcl::mrCancel);
    return;
  }
  if (!chosen) {
    common::Inform("请选择银行账户");
    return;
  }
  try {
    SaveAccount(branch, accounts_[index]);
  } catch (const std::exception& e) {
    // The dialog stays open after a throw, with the selection kept, so the user can submit again.
    common::LogError(std::string("[Tfrm_CorrectAccount.SaveAccout]") + e.what());
  }
}

void Tfrm_CorrectAccount::SaveAccount(const nlohmann::json& branch, const nlohmann::json& account) {
  // The application's tdsfuuid goes out under the name tfsquuid. The account number is the full
  // one from accounts_, not the masked text of the box.
  const nlohmann::json request = {{"tfsquuid", RefundPathText(application_, "tdsfuuid")},
                                  {"tfyhyywdmc", RefundPathText(branch, "yhyywdmc")},
                                  {"tfyhhh", RefundPathText(branch, "khyhhh")},
                                  {"tfyhzh", RefundPathText(account, "yhzh")},
                                  {"tfyhzhmc", RefundPathText(account, "zhmc")},
                                  {"sbbm", RefundPathText(application_, "sbbm")},
                                  {"applyertype", RefundPathText(application_, "applyertype")}};
  rtl::ComPtr<common::ISbfjnService> payments = common::GetISbfjnService();
  const bool saved = payments->synSaveGzTfzh(request, HostProgressView().Get(), 0);
  // Shown before the outcome is tested, so the service's message text is the user's feedback for
  // success and refusal alike.
  common::Inform(payments->GetErrorMsg());
  if (!saved) return;
  // Starts as a full copy of the application and then has three members overwritten, so the caller
  // gets the remaining fields back unchanged.
  result_ = application_;
  result_["yhzh"] = RefundPathText(account, "yhzh");
  result_["zhmc"] = RefundPathText(account, "zhmc");
  result_["yhyywdDm"] = RefundPathText(account, "yhyywdDm");
  SetModalResult(vcl::mrOk);
}

void Tfrm_CorrectAccount::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// The dialog has no owner, so both the normal and the failing path free it here. After a cancel
// account is overwritten with null, whatever it held before.
bool ShowCorrectAccount(const nlohmann::json& row, nlohmann::json& account) {
  Tfrm_CorrectAccount* dialog = nullptr;
  try {
    dialog = vcl::Create<Tfrm_CorrectAccount>(nullptr);
    // A copy parsed again, so that nothing the dialog does reaches the row.
    dialog->SetApplication(rtl::ParseJson(row.dump()));
    const bool ok = dialog->ShowModal() == vcl::mrOk;
    // Result returns a reference into the dialog, so the value is copied out before Free.
    account = dialog->Result();
    dialog->Free();
    return ok;
  } catch (const std::exception& e) {
    common::LogError(std::string("[ShowCorrectAccount]") + e.what());
    // Still null when creating the dialog itself threw.
    if (dialog != nullptr) dialog->Free();
    return false;
  }
}

}  // namespace velquor
