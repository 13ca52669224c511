// Changing the declaration-and-payment mode: the checks, the questions and the batch-debit flag of one or
// two agreements, switched on copies through the agreement service.

#include "common/intf/sfxy_service_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "velquor/core/progress_display.h"
#include "velquor/payment/new_sfxy_dialog.h"
#include "velquor/payment/sqxys_dialog.h"
#include "velquor/core/payment_json.h"
#include "velquor/payment/payment_mode/payment_mode_view.h"
#include "velquor/core/shared_dialogs.h"

namespace velquor {

namespace {

constexpr char kAutomaticDone[] = "单位社保费自动申报缴费设置成功。";
constexpr char kSelfDone[] =
    "单位社保费自行申报缴费设置成功，设置结果当日生效。若当月已经生成批扣清册，本月仍会自动扣款。";
constexpr char kSelfQuestion[] =
    "本单位确认采用自行申报方式申报缴纳社保费。由于本单位原因无法按时足额缴纳需缴社会保险费的，其责任由本单位自行承担"
    "。";

}  // namespace

// Maps 0, 4 and 5 to 3, and 2 to 1; other values, including 1 and 3, stay as they are.
// PkbzSwitchedOff is not a full inverse: 4 becomes 3 here and 0 there.
std::string PkbzSwitchedOn(const std::string& pkbz) {
  if (pkbz == "0" || pkbz == "4" || pkbz == "5") return "3";
  if (pkbz == "2") return "1";
  return pkbz;
}

std::string PkbzSwitchedOff(const std::string& pkbz) {
  if (pkbz == "3") return "0";
  if (pkbz == "1") return "2";
  return pkbz;
}

// Returns the reason why the change can't go ahead, or an empty text. Its checks give ApplyChange
// its precondition: self mode needs a current agreement, and automatic mode needs a chosen one
// that differs from the current.
std::string TFrmSbJfMode::ChangeRefusal() const {
  if (!rbZxsbjf->Checked() && !rbZdsbjf->Checked()) return "请选择申报缴费方式。";
  if (rbZxsbjf->Checked() && current_ < 0) return "本单位已采用自行申报缴费方式，请核对后重新提交。";
  if (rbZdsbjf->Checked() && chosen_ < 0) return "请选择1个三方协议作为自动扣费银行账户。";
  if (rbZdsbjf->Checked() && chosen_ == current_) {
    return "本单位已采用自动申报缴费方式，且扣费账户无变更，请核对后重新提交。";
  }
  return {};
}

// Asks for everything before changing anything, so each early return leaves the agreements and the
// button as they were.
void TFrmSbJfMode::btnOKClick(vcl::TObject*) {
  const std::string refusal = ChangeRefusal();
  auto ui = common::GetIUIService();
  if (!refusal.empty()) {
    ui->ShowWarning(refusal, 0);
    return;
  }
  const bool automatic = rbZdsbjf->Checked();
  if (!automatic && !ui->AskYesNo(kSelfQuestion, 0)) return;
  if (!Dialogs().securityCheck()) return;
  if (automatic && !ShowSqxys(agreements_[static_cast<size_t>(chosen_)])) return;
  // Stays disabled while the change runs; LoadAgreements at the end enables it again if the
  // reloaded state can be edited.
  btnOK->SetEnabled(false);
  std::string done;
  std::string error;
  const bool changed = ApplyChange(done, error);
  if (changed)
    ui->ShowInfo(done, 0);
  else
    ui->ShowWarning(error, 0);
  // Reloading after a failure as well brings the grid, current_ and chosen_ back in line with the
  // service.
  LoadAgreements();
}

// No current agreement means switch the chosen one on; no chosen one means switch the current one
// off; with both, the account is changed.
bool TFrmSbJfMode::ApplyChange(std::string& done, std::string& error) {
  ProgressDisplay progress("正在处理", 100);
  if (current_ < 0) {
    done = kAutomaticDone;
    return SwitchAgreement(static_cast<size_t>(chosen_), true, progress.View(), error);
  }
  if (chosen_ < 0) {
    done = kSelfDone;
    return SwitchAgreement(static_cast<size_t>(current_), false, progress.View(), error);
  }
  done = kAutomaticDone;
  // The old agreement is switched off first, and a failure there stops the new one from being
  // switched on, which would leave two with batch debit.
  return SwitchAgreement(static_cast<size_t>(current_), false, progress.View(), error) &&
         SwitchAgreement(static_cast<size_t>(chosen_), true, progress.View(), error);
}

bool TFrmSbJfMode::SwitchAgreement(size_t index, bool on, host::IProgressView* progress, std::string& error) {
  // The change is made on a copy, so a refused update leaves the loaded list untouched.
  nlohmann::json copy = agreements_[index];
  // This mark was added by LoadAgreements for the grid and does not belong to the service's data.
  copy.erase("yxyh");
  const std::string pkbz = rtl::JsonMemberText(copy, "pkbz");
  copy["pkbz"] = on ? PkbzSwitchedOn(pkbz) : PkbzSwitchedOff(pkbz);
  copy["xgrDm"] = GetSfxyXgrDm(rtl::JsonMemberText(copy, "xgrDm"));
  std::string message;
  const bool answered =
      common::GetISfxyServiceIntf()->synUpdateSfxyxx(common::GetIKjywrInfo()->GetDjxh(), copy, message, progress, 100);
  // A true return means that an answer came; the change counts as done when its text also contains
  // 修改成功. Otherwise that text becomes the reason shown, or the service's own error when there was
  // no answer.
  if (answered && message.find("修改成功") != std::string::npos) return true;
  if (!answered) message = common::GetISfxyServiceIntf()->GetErrorMsg();
  error = rtl::Format("用人单位申报缴费方式修改失败，请重新设置，失败原因【%s】。", {message});
  return false;
}

}  // namespace velquor
