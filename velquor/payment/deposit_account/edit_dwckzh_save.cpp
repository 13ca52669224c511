// Saving in the deposit-account edit dialog: the input checks, the report, the read-back and the offer
// to go on to the tripartite agreement of a changed account number.

#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_unicode_edit.h"
#include "host/platform_manager_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/payment/deposit_account/deposit_account_fields.h"
#include "velquor/payment/deposit_account/edit_dwckzh_dialog.h"
#include "velquor/payment/new_sfxy_dialog.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// Told when the change is saved and no agreement is offered: the function is disabled, the query
// failed, or no agreement uses the account number.
constexpr char kAccountChangedText[] = "存款账户修改成功";

// The code of the selected entry; "" for "请选择" (whose code is empty) or no selection.
std::string SelectedEntryCode(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  return index >= 0 && index < box.RelateItems().Count() ? box.RelateItems()[index] : "";
}

std::string YesNoFlag(const controls::TNuvRadioButton& yes, const controls::TNuvRadioButton& no) {
  if (yes.Checked()) return "Y";
  return no.Checked() ? "N" : "";
}

}  // namespace

// Returns the first refusal only, or an empty text when the input may be saved. Region, kind and
// branch are judged by their pointers, so text typed without completing a selection does not
// count.
std::string TfrmEditDwckzh::InputRefusal() const {
  if (rtl::Trim(edtZhmc->Text()).empty()) return "请填写账户名称";
  if (rtl::Trim(edtYhzh->Text()).empty()) return "请填写银行账号";
  if (region_ == nullptr) return "请选择行政区划";
  if (kind_ == nullptr) return "请选择银行行别";
  if (branch_ == nullptr) return "请选择银行营业网点";
  if (SelectedEntryCode(*cbbBz).empty()) return "请选择币种";
  if (!rb_sxjfzhbz_yes->Checked() && !rb_sxjfzhbz_no->Checked()) return "请选择首选缴费账户标志";
  if (!rb_tfzhbz_yes->Checked() && !rb_tfzhbz_no->Checked()) return "请选择退费账户标志";
  if (SelectedEntryCode(*cbbZhxz).empty()) return "请选择账户性质";
  // The number is required only while Label1 is shown, which cbbZhxzChange decides from the
  // account kind.
  if (Label1->Visible() && edtYhkhdjzh->Text().empty()) return "请填写银行开户登记账号";
  return {};
}

// Overwrites just the members that have a control; the others keep the values Start copied in.
void TfrmEditDwckzh::ReadControls() {
  edited_["zhmc"] = rtl::Trim(edtZhmc->Text());
  edited_["yhzh"] = rtl::Trim(edtYhzh->Text());
  edited_["yhhbDm"] = kind_ != nullptr ? kind_->yhhbDm : "";
  edited_["yhyywdDm"] = branch_ != nullptr ? branch_->yhyywdDm : "";
  edited_["xzqhszDm"] = region_ != nullptr ? region_->xzqhDm : "";
  edited_["hbszDm"] = SelectedEntryCode(*cbbBz);
  edited_["yhzhxzDm"] = SelectedEntryCode(*cbbZhxz);
  edited_["sbjbjg"] = SelectedEntryCode(*cbbSbjbjg);
  edited_["sbbm"] = SelectedEntryCode(*cbbDwsbbm);
  edited_["yhkhdjzh"] = edtYhkhdjzh->Text();
  edited_["khrq"] = dtKhrq->Text();
  edited_["sxjfzhbz"] = YesNoFlag(*rb_sxjfzhbz_yes, *rb_sxjfzhbz_no);
  edited_["tfzhbz"] = YesNoFlag(*rb_tfzhbz_yes, *rb_tfzhbz_no);
}

void TfrmEditDwckzh::btnOKClick(vcl::TObject*) {
  const std::string refusal = InputRefusal();
  if (!refusal.empty()) {
    common::GetIUIService()->ShowWarning(refusal, 0);
    return;
  }
  ReadControls();
  // Nothing was changed, so the dialog closes as if cancelled, before any check or report is made.
  if (SameEditableFields(edited_, initial_, false)) {
    SetModalResult(vcl::mrCancel);
    return;
  }
  // Each routine is optional. A refusal here leaves the dialog open with the input as typed.
  if (routines_.beforeSave) {
    std::string reason;
    if (!routines_.beforeSave(edited_, reason)) {
      common::LogInfo("保存前检查数据：" + reason);
      // An empty reason (declined, or the read-back already told its failure) shows no empty box.
      if (!reason.empty()) common::Inform(reason);
      return;
    }
  }
  // Report has already told the error, and the dialog stays open for another try.
  if (!Report()) return;
  // Without a read-back routine the accepted report alone counts as saved.
  if (!routines_.afterSave) {
    SetModalResult(vcl::mrOk);
    return;
  }
  CheckAfterSave();
}

bool TfrmEditDwckzh::Report() {
  ShownProgress progress("正在保存", 100, "进度");
  // Only a change carries today's date in bgrq; a new account is reported without one being set.
  if (!isNew_) edited_["bgrq"] = rtl::FormatDateTime("yyyy-mm-dd", rtl::Now());
  common::LogInfo("账户信息：" + AccountLogText(edited_));
  std::string error;
  // The operation is 0 for a new account and 1 for a changed one.
  const bool reported =
      ReportDepositAccount(routines_, edited_, kind_, region_, branch_, isNew_ ? 0 : 1, progress.Get(), error);
  // Closed before the message, so that the progress window does not stand beside it.
  progress.Close();
  if (!reported) common::Inform(std::string(isNew_ ? "存款账户新增失败：【" : "存款账户修改失败：【") + error + "】");
  return reported;
}

// Only a found account (1) can end the dialog. With 0 the user is told that the outcome is
// unclear, and with -1 nothing more is said; both leave the dialog open.
void TfrmEditDwckzh::CheckAfterSave() {
  common::LogInfo("保存后检查数据");
  const int found = routines_.afterSave(edited_, isNew_);
  if (found == 0) {
    common::Inform(isNew_ ? "存款账户新增失败，失败原因【新增账户状态不明】，请稍后重新刷新账户信息或前往税务大厅新增"
                      : "存款账户修改失败，失败原因【修改账户状态不明】，请稍后重新刷新账户信息或前往税务大厅修改");
  } else if (found == 1 && isNew_) {
    common::Inform("存款账户新增成功");
    SetModalResult(vcl::mrOk);
  } else if (found == 1) {
    OfferAgreement();
  }
}

// The change is already saved when this runs, so no failure here undoes it, and each path ends the
// dialog.
void TfrmEditDwckzh::OfferAgreement() {
  if (!common::GetISyspzxxIntf()->IsFunctionEnabled(kAgreementFunction)) {
    common::Inform(kAccountChangedText);
    SetModalResult(vcl::mrOk);
    return;
  }
  nlohmann::json agreements = nlohmann::json::array();
  std::string error;
  bool queried = false;
  {
    // The inner block ends the progress display before a message or question appears.
    ShownProgress progress("正在检查该账户的三方协议信息，请稍候", 100, "进度");
    queried = TFrmNewSfxy::QuerySfxyList(agreements, error, progress.Get(), 100);
  }
  if (!queried) {
    common::Inform("检查三方协议失败：" + error);
    common::Inform(kAccountChangedText);
    SetModalResult(vcl::mrOk);
    return;
  }
  for (const auto& agreement : agreements) {
    // The first agreement paying from the new account number decides, ignoring case; the loop then
    // returns, so the question is asked once at most.
    if (!rtl::SameText(rtl::JsonMemberText(agreement, "jkzh"), rtl::JsonMemberText(edited_, "yhzh"))) continue;
    if (common::GetIUIService()->AskYesNo(
            "存款账户账号修改成功，该存款账户账号已签订三方协议，是否立即修改三方协议？", 0)) {
      // The answer yes ends with mrCancel although the change was saved, so ShowEditDwckzh returns
      // false and does not copy the account back.
      common::GetIPlatformManager()->OpenFunction(nullptr, kAgreementFunction, "");
      SetModalResult(vcl::mrCancel);
      closeViewAfter_ = static_cast<bool>(routines_.closeView);
    } else {
      SetModalResult(vcl::mrOk);
    }
    return;
  }
  common::Inform(kAccountChangedText);
  SetModalResult(vcl::mrOk);
}

// Pass null for a new account. Otherwise the caller's account is replaced by the edited one, but
// only when the dialog ends with mrOk.
bool ShowEditDwckzh(nlohmann::json* account, const DepositAccountRoutines& routines) {
  auto* dialog = vcl::Create<TfrmEditDwckzh>(nullptr);
  dialog->Start(account, routines);
  const bool saved = dialog->ShowModal() == vcl::mrOk;
  if (saved && account != nullptr) *account = dialog->Edited();
  // Read before Free ends the dialog. It is true only if closeView was set, so the call below does
  // not reach an empty function.
  const bool closeView = dialog->CloseViewAfter();
  dialog->Free();
  // The view closes once the dialog is gone, not from inside its modal loop.
  if (closeView) routines.closeView();
  return saved;
}

}  // namespace velquor
