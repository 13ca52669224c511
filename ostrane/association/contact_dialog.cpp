/*
 * Asks for an applicant's name and mobile number and has the number confirmed by an SMS code.
 * btnHQYZMClick checks the contact, sends the code and starts the countdown; the service's reply
 * is kept in lastReply_. ConfirmCode takes the smsId from that reply and has the service check it
 * with the typed code, and only success closes the dialog with OK. CollectAssociationContact must
 * set djxh and nsrsbh before showing the dialog, since both service calls pass them on.
 */
#include "ostrane/association/contact_dialog.h"

#include <memory>

#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/FrmGldjDxyzm_bind.h"
#include "ostrane/association/association_row_text.h"
#include "ostrane/association/contact_check.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/staff_collection.h"
#include "ostrane/core/control_disabled.h"
#include "ostrane/core/mobile_number.h"
#include "ostrane/core/sms_code.h"
#include "common/wait_hint.h"
#include "rtl/scoped_flag.h"
#include "rtl/strings.h"
#include "vcl/kernel/timer.h"

namespace ostrane {

TFrmGldjDxyzm::TFrmGldjDxyzm(vcl::TComponent* owner) : Tfrm_CustomDlgNew(owner) {
  forms::BindFrmGldjDxyzm(*this);
}

const vcl::TComponentClass& TFrmGldjDxyzm::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmGldjDxyzm>("TFrmGldjDxyzm", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TFrmGldjDxyzm::LoadLayout() { LoadOstraneLayout(*this); }

void TFrmGldjDxyzm::Refuse(const std::string& text, vcl::TWinControl& focus) {
  common::Inform(text);
  if (focus.CanFocus()) focus.SetFocus();
}

// Writes the trimmed name and the bare digits back into the fields, so that what is checked is
// also what is sent. It stops at the first problem and puts the focus there.
bool TFrmGldjDxyzm::CheckContact() {
  edtXm->SetText(rtl::Trim(edtXm->Text()));
  if (edtXm->Text().empty()) {
    Refuse("请输入姓名！", *edtXm);
    return false;
  }
  edtPhone->SetText(DigitsOnly(rtl::Trim(edtPhone->Text())));
  const std::string refusal = MobileRefusal(edtPhone->Text());
  if (refusal.empty()) return true;
  Refuse(refusal, *edtPhone);
  return false;
}

void TFrmGldjDxyzm::CloseForNoSendsLeft() {
  common::Inform("您当天发送验证码的次数已用完，请" + std::to_string(HoursLeftToday()) + "小时后再获取");
  SetModalResult(vcl::mrCancel);
}

// True when the code went out; the wait hint is up and the dialog disabled only while it is sent.
bool TFrmGldjDxyzm::Send(std::string& error) {
  common::TWaitHint wait("正在发送验证码，请稍候...");
  TControlDisabled disabled(*this);
  countdown_ = kResendSeconds;
  // Remembers which number the code belongs to; ConfirmCode compares it with the field.
  codeMobile_ = edtPhone->Text();
  nlohmann::json reply;
  // A failed send leaves lastReply_ as it was, so the caller's test of the sends left then uses
  // the previous reply.
  if (!common::GetIKjywrService()->GetSZCaptcha(djxh, codeMobile_, nsrsbh, error, reply)) return false;
  lastReply_ = reply;
  return true;
}

void TFrmGldjDxyzm::btnHQYZMClick(vcl::TObject*) {
  if (!CheckContact()) return;
  if (SmsSendsLeft(lastReply_) <= 0) {
    countdown_ = kResendSeconds;
    return CloseForNoSendsLeft();
  }
  std::string error;
  if (!Send(error)) {
    common::Inform(error);
    // No sends left, or an error text containing 10416, ends the dialog; after other errors it
    // stays open for another try.
    if (SmsSendsLeft(lastReply_) <= 0 || error.find("10416") != std::string::npos) SetModalResult(vcl::mrCancel);
    return;
  }
  // The number and the button stay locked until tmrCountdownTimer reaches zero.
  edtPhone->SetEnabled(false);
  btnHQYZM->SetEnabled(false);
  tmrCountdown->SetEnabled(true);
}

// Counts down before showing: from 60 the first tick shows "59秒". At zero it stops the timer,
// restores the caption and resets the counter for the next send.
void TFrmGldjDxyzm::tmrCountdownTimer(vcl::TObject*) {
  --countdown_;
  btnHQYZM->SetCaption(std::to_string(countdown_) + "秒");
  if (countdown_ > 0) return;
  tmrCountdown->SetEnabled(false);
  btnHQYZM->SetCaption(kSendCodeCaption);
  countdown_ = kResendSeconds;
  edtPhone->SetEnabled(true);
  btnHQYZM->SetEnabled(true);
}

void TFrmGldjDxyzm::btnOkClick(vcl::TObject*) {
  // Drops a click that arrives while ConfirmCode is still running, so one code is not checked
  // twice at once; the scoped flag resets on each way out.
  if (busy_) return;
  const rtl::ScopedFlag busy(busy_);
  ConfirmCode();
}

void TFrmGldjDxyzm::ConfirmCode() {
  if (SmsSendsLeft(lastReply_) <= 0) return CloseForNoSendsLeft();
  const std::string smsId = RowText(lastReply_, "smsId");
  const std::string code = rtl::Trim(edtYZM->Text());
  if (smsId.empty()) return Refuse("请先获取短信验证码。", *edtYZM);
  if (code.empty()) return Refuse("请先输入短信验证码。", *edtYZM);
  // The field can be edited again after the countdown, so it may differ from the number the code
  // went to.
  if (edtPhone->Text() != codeMobile_) return Refuse("切换手机号码后，请重新获取验证码。", *edtYZM);
  std::string error;
  if (common::GetIKjywrService()->CheckSZCaptcha(smsId, code, "", djxh, nsrsbh, error)) {
    SetModalResult(vcl::mrOk);
    return;
  }
  // A refused code leaves the dialog open, so another can be typed.
  common::Inform(error);
}

void TFrmGldjDxyzm::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool CollectAssociationContact(const std::string& djxh, const std::string& nsrsbh, std::string& name,
                               std::string& mobile) {
  std::unique_ptr<TFrmGldjDxyzm, vcl::Freer> dialog(vcl::Create<TFrmGldjDxyzm>(nullptr));
  dialog->djxh = djxh;
  dialog->nsrsbh = nsrsbh;
  // On any result but OK, name and mobile keep the caller's values.
  if (dialog->ShowModal() != vcl::mrOk) return false;
  name = dialog->edtXm->Text();
  mobile = dialog->edtPhone->Text();
  return true;
}

}  // namespace ostrane
