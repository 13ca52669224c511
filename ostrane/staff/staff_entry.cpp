/*
 * Takes a staff entry from typed fields to a confirmed SMS code. SendCode validates the fields,
 * asks the service for a code and keeps the reply and the number it went to; CheckCode later needs
 * both, so it fails until a send has succeeded in bringing an smsId. After a successful send the
 * number field and the button stay locked while Tick counts down, and StopCountdown opens them
 * again.
 */
#include "ostrane/staff/staff_entry.h"

#include <algorithm>
#include <array>

#include "common/intf/bsryxx_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/staff_collection.h"
#include "common/wait_hint.h"
#include "ostrane/core/control_disabled.h"
#include "ostrane/core/mobile_number.h"
#include "ostrane/core/sms_code.h"
#include "rtl/strings.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/radio_button.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"

namespace ostrane {

namespace {


// A post's position here is also its index in the combo box. Position 0 is the prompt and counts
// as no choice in Validate and Post.
struct TPost {
  const char* name;
  const char* code;  // kept beside the names, never sent
};
constexpr std::array<TPost, 3> kPosts{{{"请选择", "000"}, {"人事", "001"}, {"财务", "003"}}};


// CanFocus is asked first because SetFocus on a hidden or disabled control raises an error in the
// VCL.
void Refuse(vcl::TWinControl& field, const std::string& text) {
  common::Inform(text);
  if (field.CanFocus()) field.SetFocus();
}

}  // namespace

std::string SendsExhaustedText() {
  return "您当天发送验证码的次数已用完，请" + std::to_string(HoursLeftToday()) + "小时后再获取";
}

TStaffEntry::TStaffEntry(const TStaffControls& controls) : c_(controls) {}

void TStaffEntry::FillPosts() {
  c_.cbbGw->Items().Clear();
  for (const TPost& post : kPosts) c_.cbbGw->Items().Add(post.name);
  c_.cbbGw->SetItemIndex(0);
}

bool TStaffEntry::Validate(common::IBsryxxInf* listed) {
  const std::string name = rtl::Trim(c_.edtXm->Text());
  c_.edtXm->SetText(name);
  if (name.empty()) {
    Refuse(*c_.edtXm, "请输入姓名！");
    return false;
  }
  // Covers both the prompt at 0 and an empty selection at -1.
  if (c_.cbbGw->ItemIndex() <= 0) {
    Refuse(*c_.cbbGw, "请选岗位！");
    return false;
  }
  const std::string mobile = DigitsOnly(c_.edtPhone->Text());
  c_.edtPhone->SetText(mobile);
  if (!IsValidMobile(mobile)) {
    Refuse(*c_.edtPhone, mobile.empty() ? "请输入手机号码！" : "手机号码不正确！");
    return false;
  }
  if (listed != nullptr) {
    // The list builds the key itself from name and mobile number, so the lookup uses the list's
    // own key format.
    std::string key;
    listed->MakeKey(name, mobile, key);
    if (listed->Locate(key)) {
      Refuse(*c_.edtPhone, "您输入的手机号码已经存在！");
      return false;
    }
  }
  return true;
}

TCodeSent TStaffEntry::SendCode(vcl::TControl& form, const std::string& djxh, const std::string& nsrsbh,
                                common::IBsryxxInf* listed) {
  if (!Validate(listed)) return TCodeSent::Invalid;
  common::TWaitHint hint("正在发送验证码，请稍候...");
  TControlDisabled disabled(form);
  countdown_ = kCountdownSeconds;
  // The remaining sends are worked out from the last reply, so this check needs no service call.
  if (SendsLeft() <= 0) {
    hint.Hide();
    common::Inform(SendsExhaustedText());
    return TCodeSent::Exhausted;
  }
  sentMobile_ = Mobile();
  std::string error;
  nlohmann::json reply;
  const bool sent = common::GetIKjywrService()->GetSZCaptcha(djxh, sentMobile_, nsrsbh, error, reply);
  // Kept after a refusal too, because the SendsLeft test below has to see the newest reply.
  reply_ = reply;
  hint.Hide();
  if (!sent) {
    common::Inform(error);
    // The || binds tighter than the ?:, so either condition alone gives RefusedFinally.
    return SendsLeft() <= 0 || error.find("10416") != std::string::npos ? TCodeSent::RefusedFinally
                                                                        : TCodeSent::Refused;
  }
  // Locked only after a successful send; a refused one leaves the number editable and the button
  // ready for another try.
  c_.edtPhone->SetEnabled(false);
  c_.btnHQYZM->SetEnabled(false);
  c_.tmrCountdown->SetEnabled(true);
  vcl::Application->ProcessMessages();
  return TCodeSent::Sent;
}

// The first tick after a send shows "59秒". The sixtieth reaches 0, and StopCountdown puts the
// normal caption back at once.
void TStaffEntry::Tick() {
  --countdown_;
  c_.btnHQYZM->SetCaption(std::to_string(countdown_) + "秒");
  if (countdown_ <= 0) StopCountdown();
  vcl::Application->ProcessMessages();
}

void TStaffEntry::StopCountdown() {
  c_.tmrCountdown->SetEnabled(false);
  c_.btnHQYZM->SetCaption(kSendCodeCaption);
  countdown_ = kCountdownSeconds;
  c_.edtPhone->SetEnabled(true);
  c_.btnHQYZM->SetEnabled(true);
}

bool TStaffEntry::CheckCode(const std::string& djxh, const std::string& nsrsbh) {
  // The json library's value() throws on anything but an object, and reply_ is null before the
  // first send. A missing smsId is treated like no send at all.
  const std::string smsId = reply_.is_object() ? reply_.value("smsId", std::string()) : std::string();
  if (smsId.empty()) {
    Refuse(*c_.edtYZM, "请先获取短信验证码。");
    return false;
  }
  // The number can be edited again once the count-down ends, but the code belongs to the number it
  // was sent to.
  if (Mobile() != sentMobile_) {
    Refuse(*c_.edtYZM, "切换手机号码后，请重新获取验证码。");
    return false;
  }
  std::string error;
  if (common::GetIKjywrService()->CheckSZCaptcha(smsId, rtl::Trim(c_.edtYZM->Text()), "", djxh, nsrsbh, error)) {
    return true;
  }
  common::Inform(error);
  return false;
}

void TStaffEntry::KeepDigits(vcl::TCustomEdit& edit) {
  const std::string text = edit.Text();
  const std::string digits = DigitsOnly(text);
  // Leaves clean text alone, so the caret does not move and a change event raised by SetText finds
  // nothing more to do.
  if (digits == text) return;
  const int caret = edit.SelStart();
  edit.SetText(digits);
  // Typing "a" into "123" after the 2 gives "12a3" with the caret at 3; the text becomes "123" and
  // the caret 2. The max keeps it from going below 0.
  edit.SetSelStart(std::max(0, caret - 1));
}

int TStaffEntry::SendsLeft() const { return SmsSendsLeft(reply_); }

std::string TStaffEntry::Name() const { return rtl::Trim(c_.edtXm->Text()); }

std::string TStaffEntry::Post() const {
  const int index = c_.cbbGw->ItemIndex();
  return index > 0 ? c_.cbbGw->Items()[index] : std::string();
}

std::string TStaffEntry::Mobile() const { return c_.edtPhone->Text(); }

bool TStaffEntry::LoginSwitchOn() const { return c_.rdoEnablePhoneLogin->Checked(); }

// Starts from the prompt, so a text that matches no post leaves the prompt chosen.
void TStaffEntry::ShowPost(const std::string& post) {
  c_.cbbGw->SetItemIndex(0);
  for (size_t i = 1; i < kPosts.size(); ++i) {
    if (post == kPosts[i].name) c_.cbbGw->SetItemIndex(static_cast<int>(i));
  }
}

}  // namespace ostrane
