// The identity check page's SMS tab: a code sent to one of the company's tax-handling staff, and the
// offer of mobile login where it is possible but switched off for the company (message 1128 with the
// registration container's link "短信认证登录 →").
#include <nlohmann/json.hpp>

#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/register_pages.h"
#include "ostrane/core/staff_collection.h"
#include "ostrane/core/control_disabled.h"
#include "ostrane/identity/check_pwd_page.h"
#include "ostrane/core/validate_sbmm_dialog.h"
#include "ostrane/core/mobile_number.h"
#include "ostrane/core/sms_code.h"
#include "common/wait_hint.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/page_control.h"
#include "vcl/kernel/timer.h"
#include "win/message_queue.h"

namespace ostrane {

namespace {

constexpr int kStaffLoaded = 100;

}  // namespace

// Loads the staff on the first opening only: the panel's Tag is 0 until then and kStaffLoaded
// after it. The tag is set even when LoadStaff finds nobody, so reopening the tab does not ask the
// service again.
void TfrmCheckPwd::OpenSmsTab() {
  if (!pnlTabSelect->Visible()) return;
  if (pnlTabSelect->Tag() == 0) {
    LoadStaff();
    pnlTabSelect->SetTag(kStaffLoaded);
  }
  ShowTab(*btnSoft2);
}

// Fills cbbXMList and staffMobiles_ in step with the rows of staff_, so that one index serves all
// three: entry 2 of the list is the number staffMobiles_[2] and the row GoTo(2). Filtering or
// sorting only one of them would pair a name with another person's number. False when the list
// could not be had or is empty.
bool TfrmCheckPwd::LoadStaff() {
  lblGw->SetCaption("");
  lblSjhm->SetCaption("");
  edtYZM->SetText("");
  cbbXMList->Items().Clear();
  staffMobiles_.clear();
  std::string error;
  {
    common::TWaitHint wait("正在获取办事人员...");
    common::GetIKjywrService()->QueryBsryxxList(djxh_, error, staff_);
  }
  if (staff_ == nullptr) return false;
  for (bool more = staff_->First(); more && !staff_->Eof(); more = staff_->Next()) {
    std::string name, mobile;
    staff_->GetXm(name);
    staff_->GetSjhm(mobile);
    cbbXMList->Items().Add(name);
    staffMobiles_.push_back(mobile);
  }
  if (staffMobiles_.empty()) return false;
  cbbXMList->SetItemIndex(0);
  // Called directly so that the first person's post and masked number appear without the operator
  // choosing anything.
  cbbXMListChange(cbbXMList);
  return true;
}

// Clears before it checks the index, so an invalid selection leaves blank labels, and a code typed
// for the previous person does not stay in the edit.
void TfrmCheckPwd::cbbXMListChange(vcl::TObject*) {
  lblGw->SetCaption("");
  lblSjhm->SetCaption("");
  edtYZM->SetText("");
  const int index = cbbXMList->ItemIndex();
  if (index < 0 || index >= static_cast<int>(staffMobiles_.size()) || !staff_->GoTo(index)) return;
  std::string post;
  staff_->GetGw(post);
  lblGw->SetCaption(post);
  lblSjhm->SetCaption(MaskedMobile(staffMobiles_[index]));
}

// The page shows only the masked number, so the full one is taken from staffMobiles_. The button
// is disabled and the timer started only after a successful send; after a failure the operator can
// try again at once.
void TfrmCheckPwd::btnHQYZMClick(vcl::TObject*) {
  const int index = cbbXMList->ItemIndex();
  if (index < 0 || index >= static_cast<int>(staffMobiles_.size())) {
    return common::Inform("请选择办事人员\r\n提示：如果列表中无记录，请使用密码登录后可添加人员");
  }
  common::TWaitHint wait("正在发送验证码，请稍候...");
  TControlDisabled disabled(*this);
  countdown_ = kResendSeconds;
  if (SmsSendsLeft(smsReply_) <= 0) {
    return common::Inform("您当天发送验证码的次数已用完，请" + std::to_string(HoursLeftToday()) + "小时后再获取");
  }
  // Remembered for CheckSmsCode, which compares it with the number selected at the time of the
  // check.
  codeMobile_ = staffMobiles_[index];
  std::string error;
  nlohmann::json reply;
  const bool sent = common::GetIKjywrService()->GetSZCaptcha(djxh_, codeMobile_, nsrsbh_, error, reply);
  smsReply_ = reply;  // a failed send leaves no code to check, not the one asked for before
  if (!sent) return common::Inform(error);
  btnHQYZM->SetEnabled(false);
  tmrCountdown->SetEnabled(true);
}

// Each tick takes one off. From 2, the next tick shows "1秒"; the one after reaches 0, stops the
// timer, restores the caption and enables the button again.
void TfrmCheckPwd::tmrCountdownTimer(vcl::TObject*) {
  --countdown_;
  btnHQYZM->SetCaption(std::to_string(countdown_) + "秒");
  if (countdown_ > 0) return;
  tmrCountdown->SetEnabled(false);
  btnHQYZM->SetCaption("获取验证码");
  countdown_ = kResendSeconds;
  btnHQYZM->SetEnabled(true);
}

// Refuses locally when no code was sent or the selection has moved to another number; in those
// cases the focus goes to the code edit. Otherwise the service decides, and its result and error
// are returned as they are. Numbers are compared, not rows: two people sharing a mobile can be
// switched without a new code.
bool TfrmCheckPwd::CheckSmsCode(std::string& error) {
  // The reply is null before the first send, and value() throws on anything but an object, hence
  // the test.
  const std::string smsId = smsReply_.is_object() ? smsReply_.value("smsId", std::string()) : std::string();
  const int index = cbbXMList->ItemIndex();
  const std::string selected =
      index >= 0 && index < static_cast<int>(staffMobiles_.size()) ? staffMobiles_[index] : std::string();
  if (smsId.empty()) {
    error = "请先获取短信验证码。";
  } else if (selected != codeMobile_) {
    error = "切换手机号码后，请重新获取验证码。";
  } else {
    return common::GetIKjywrService()->CheckSZCaptcha(smsId, rtl::Trim(edtYZM->Text()), "", djxh_, nsrsbh_, error);
  }
  // A control that is hidden or disabled cannot take the focus, so this is asked first.
  if (edtYZM->CanFocus()) edtYZM->SetFocus();
  return false;
}

// Climbs the parents to the registration container by its class name and does nothing outside one.
// The page's own handle goes along as WPARAM, 1 or 0 as LPARAM to show or withdraw the link.
void TfrmCheckPwd::OfferSmsLink(bool shown) {
  for (vcl::TWinControl* parent = Parent(); parent != nullptr; parent = parent->Parent()) {
    if (parent->ClassName() == "TfrmRegister") {
      win::SendMessage(parent->Handle(), kSmsLoginLinkMessage, static_cast<win::WPARAM>(Handle()), shown ? 1 : 0);
      return;
    }
  }
}

void TfrmCheckPwd::WndProc(vcl::TMessage& message) {
  // The message OfferSmsLink sends to the container means, when it arrives here, that the link was
  // clicked. Neither of these two messages reaches the base class.
  if (message.Msg == kSmsLoginLinkMessage) return SmsLinkClicked();
  if (message.Msg == kStaffSmsTabMessage) return OpenSmsTab();
  TFlowPage::WndProc(message);
}

// Tries to load the staff if none are in hand; with still nobody to send a code to, goes straight
// to collecting them. The answer counts the buttons from 1 in the order of the text: 1 "开启", 2
// "采集"; anything else changes nothing.
void TfrmCheckPwd::SmsLinkClicked() {
  if (staffMobiles_.empty()) LoadStaff();
  if (staffMobiles_.empty()) return CollectStaff();
  const int answer = GetIUIService()->AskButtons(
      "提示",
      "      本单位已采集过办事人员信息，手机号码登录方式为关闭状态，本次是否需要开启手机号码登录功能，或需要采集新的单位办事人员信息？",
      "开启;采集;取消");
  if (answer == 1) {
    common::GetIKjywrService()->SaveBsryxxLoginSwitch(djxh_, true);
    OfferSmsLink(false);
    pnlTabSelect->SetVisible(true);
    btnSoft2->SetVisible(true);
    LayOutTabs();
    // The staff were loaded above, so OpenSmsTab must not load them again and reset the selection.
    pnlTabSelect->SetTag(kStaffLoaded);
    ShowTab(*btnSoft2);
  } else if (answer == 2) {
    CollectStaff();
  }
}

// The declaration password is required before staff data can be collected; without it the page
// stays open and unchanged.
void TfrmCheckPwd::CollectStaff() {
  if (!ValidateDeclarationPassword("安全认证", djxh_, nsrsbh_)) return;
  container_->ShowPage(kStaffCollectionPage);
  if (offerMobileLogin_) OfferSmsLink(false);
  offerMobileLogin_ = false;  // told already: the close sends nothing more
  Close();
}

}  // namespace ostrane
