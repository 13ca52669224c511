/*
 * Checks an SMS code and ends either with a stored company or back on the password page. Prepare
 * copies the flow values and starts trmQYXX, whose tick loads records_. Choosing a receiver turns
 * a record into mobile_ and frees the send button. Sending leaves a token in sms63_ or smsId65_,
 * and Validate refuses to go on in those areas until it is there. A countdown then locks both the
 * receiver and the button.
 */
#include "ostrane/identity/check_captcha_page.h"

#include "common/log.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/placeholder_util.h"
#include "forms/frmCheckCaptcha_bind.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/add_company_helper.h"
#include "ostrane/core/register_pages.h"
#include "common/wait_hint.h"
#include "ostrane/core/control_disabled.h"
#include "common/identity_page_util.h"
#include "controls/clear_clipboard.h"
#include "common/pwd_util.h"
#include "common/stored_companies.h"
#include "ostrane/core/sms_code.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/kernel/timer.h"
#include "win/messages.h"

namespace ostrane {

namespace {

constexpr char kNewPasswordPrompt[] = "请设置新的申报密码";
// countdown_ starts at the same 60 in the class, so the first round is as long as the later ones,
// which restart from this constant.
constexpr int kCountdownSeconds = 60;
// Indexed by eyeIndex_: 0 is hidden and 1 is shown, the reverse of the order used on the password
// page.
constexpr const char* kNewPasswordEyePictures[] = {"Images\\pwd_hidden.png", "Images\\pwd_shown.png"};

}  // namespace

TfrmCheckCaptcha::TfrmCheckCaptcha(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmCheckCaptcha(*this);
}

const vcl::TComponentClass& TfrmCheckCaptcha::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCheckCaptcha>("TfrmCheckCaptcha", &vcl::TForm::StaticClass());
  return cls;
}

// A flow that names no type counts as a registration.
bool TfrmCheckCaptcha::RegisterFlow() const { return flowType_.empty() || flowType_ == "register"; }

std::string TfrmCheckCaptcha::Area() const {
  std::string area;
  GetIPlatformManager()->GetAreaCode(area);
  return area;
}

void TfrmCheckCaptcha::Prepare() {
  djxh_ = FlowValue("djxh");
  nsrsbh_ = FlowValue("nsrsbh");
  nsrmc_ = FlowValue("nsrmc");
  item_ = FlowValue("item");
  flowType_ = FlowValue(kFlowTypeKey);
  lblNsrsbh->SetCaption(nsrsbh_);
  lblNsrmc->SetCaption(nsrmc_);
  info_.Caption = "短信认证";
  info_.PrevEnabled = true;
  info_.PrevVisible = true;
  info_.NextCaption = "确定";
  // The two lists run in parallel, so their order matters: item 1 carries the value "2" and item 2
  // the value "1". Item 0 carries "-1", which means that no receiver is chosen.
  rtl::StringList items, values;
  for (const char* item : {"请选择", "法定代表人", "财务负责人"}) items.Add(item);
  for (const char* value : {"-1", "2", "1"}) values.Add(value);
  cbbDXJSR->Items().Assign(items);
  cbbDXJSR->SetRelateItems(values);
  cbbDXJSR->SetItemIndex(0);
  edtPassword->SetText("");
  controls::SwitchPlaceholderEx(edtPassword, kNewPasswordPrompt);
  btnHQYZM->SetEnabled(false);
  // A registration sets no password, so the password panel goes, the hint moves up into its place
  // and the height shrinks by the panel. A client height of 400 with a panel of 50 gives 560 here
  // and 610 in the other branch.
  if (RegisterFlow()) {
    pnlSBMM->SetVisible(false);
    lblHint->SetTop(pnlSBMM->Top());
    lblHint->SetCaption("温馨提示：若法定代表人和财务负责人手机号码都查询不到，请使用申报密码验证方式！");
    info_.Height = ClientHeight() - pnlSBMM->Height() + 210;
  } else {
    lblHint->SetCaption(
        "温馨提示：密码长度为8-20位，由字母、数字、符号中的至少两种组合。若法定代表人和财务负责人手机号码都查询不到，请前往大厅重置密码。");
    info_.Height = ClientHeight() + 210;
  }
  controls::GuardAgainstPaste(*edtPassword);
  ShowEye(0);
  // The company query waits for the timer's tick, so Prepare returns without waiting for the
  // gateway.
  trmQYXX->SetEnabled(true);
}

void TfrmCheckCaptcha::trmQYXXTimer(vcl::TObject*) {
  // Stopped first, which makes the timer fire once and keeps a second tick from starting another
  // query while this one runs.
  trmQYXX->SetEnabled(false);
  common::TWaitHint hint;
  TControlDisabled disabled(*this);
  std::string error;
  // Emptied so that no rows of an earlier query can supply a number.
  records_.clear();
  if (!GetIKjywrService()->queryDataV2(djxh_, nsrsbh_, records_, error, true)) common::Inform(error);
}

void TfrmCheckCaptcha::cbbDXJSRChange(vcl::TObject*) {
  // Everything that depends on the receiver is reset first, so each early return below leaves the
  // send button disabled.
  mobile_.clear();
  edtPhoneNum->SetText("");
  btnHQYZM->SetEnabled(false);
  const int index = cbbDXJSR->ItemIndex();
  const std::string value = index < 0 ? "-1" : cbbDXJSR->RelateItems()[index];
  if (value == "-1") return;
  // Without records mobile_ stays empty and the next line reports that no number was found.
  if (!records_.empty()) mobile_ = value == "2" ? records_.front().FDDBRYDDH : records_.front().CWFZRYDDH;
  if (mobile_.empty()) return common::Inform("未查询到手机号码，请尝试更换验证码发送对象");
  if (!GetIBaseFuncs()->IsValidMobile(mobile_) || mobile_.size() != 11 || mobile_[0] != '1') {
    return common::Inform("联系电话非移动电话，不支持获取短信");
  }
  // Only the masked number is shown: 13800001234 becomes 138****1234. The length check above
  // ensures that exactly four digits follow position 7. The full number stays in mobile_ for
  // sending.
  edtPhoneNum->SetText(mobile_.substr(0, 3) + "****" + mobile_.substr(7));
  btnHQYZM->SetEnabled(true);
}

void TfrmCheckCaptcha::btnHQYZMClick(vcl::TObject*) {
  const std::string area = Area();
  if (area != "63" && area != "65") return;
  bool sent = false;
  {
    common::TWaitHint hint;
    TControlDisabled disabled(*this);
    std::string error;
    if (area == "63") {
      // The index needs no check here: the button is enabled only after a receiver with a value
      // other than "-1" was chosen. Area 63 is told the receiver's role value, while area 65 gets
      // the number itself.
      const std::string receiver = cbbDXJSR->RelateItems()[cbbDXJSR->ItemIndex()];
      sent = GetIKjywrService()->GetCaptcha(djxh_, receiver, nsrsbh_, error, sms63_);
    } else {
      sent = GetIKjywrService()->synSendDzswjSMS(mobile_, djxh_, nsrsbh_, smsId65_, nullptr, 0);
      // This task has no error parameter, so its text is fetched right after the call.
      if (!sent) error = common::KjywrLastError();
    }
    if (!sent) {
      hint.Hide();
      common::Inform(error);
    }
  }
  // The block above has ended by now, so the wait hint and TControlDisabled are gone before the
  // lines below set the controls' own enabled state.
  if (!sent) return;
  // Locked because a change of receiver runs cbbDXJSRChange, which could enable the send button in
  // the middle of the countdown.
  cbbDXJSR->SetEnabled(false);
  btnHQYZM->SetEnabled(false);
  tmrCountdown->SetEnabled(true);
}

// The first tick shows 59. The tick that reaches 0 puts the normal caption back at once, resets
// the counter for the next round and unlocks the receiver and the button.
void TfrmCheckCaptcha::tmrCountdownTimer(vcl::TObject*) {
  --countdown_;
  btnHQYZM->SetCaption(std::to_string(countdown_) + "秒");
  if (countdown_ > 0) return;
  tmrCountdown->SetEnabled(false);
  btnHQYZM->SetCaption(kSendCodeCaption);
  countdown_ = kCountdownSeconds;
  cbbDXJSR->SetEnabled(true);
  btnHQYZM->SetEnabled(true);
}

// An untouched box holds the prompt as its text, which counts as no password.
std::string TfrmCheckCaptcha::NewPassword() const {
  const std::string text = rtl::Trim(edtPassword->Text());
  return text == kNewPasswordPrompt ? std::string() : text;
}

bool TfrmCheckCaptcha::Validate() {
  const std::string area = Area();
  // is_object comes first because value() throws on JSON that is not an object, and sms63_ is null
  // until a code was requested. Areas other than 63 and 65 have no token to look for.
  const bool requested = area == "63"   ? sms63_.is_object() && !sms63_.value("smsId", std::string()).empty()
                         : area == "65" ? !smsId65_.empty()
                                        : true;
  auto refuse = [this](const std::string& text, vcl::TQuilonEditEx* edit) {
    common::Inform(text);
    if (edit->CanFocus()) edit->SetFocus();
    return false;
  };
  if (!requested) return refuse("请先获取短信验证码。", edtYZM);
  // The panel is visible only outside a registration, so the password rules apply only when one is
  // being set.
  if (pnlSBMM->Visible()) {
    const std::string password = NewPassword();
    if (password.empty()) return refuse("请输入申报密码。", edtPassword);
    std::string message;
    if (!common::TPwdUtil::CheckPassword(password, message)) return refuse(message, edtPassword);
  }
  if (rtl::Trim(edtYZM->Text()).empty()) return refuse("请输入短信验证码。", edtYZM);
  return true;
}

// The area picks the gateway tasks; with another area the step does nothing.
void TfrmCheckCaptcha::Next() {
  const std::string area = Area();
  if (area == "63") CheckArea63();
  if (area == "65") CheckArea65();
}

void TfrmCheckCaptcha::CheckArea63() {
  if (!Validate()) return;
  std::string error;
  bool accepted = false;
  {
    TControlDisabled disabled(*this);
    common::TWaitHint hint;
    // One call carries both the code and the new password. In a registration the hidden box still
    // holds the prompt, so NewPassword passes an empty string.
    accepted = GetIKjywrService()->CheckCaptcha(sms63_.value("smsId", std::string()), rtl::Trim(edtYZM->Text()),
                                                NewPassword(), djxh_, nsrsbh_, error);
  }
  if (!accepted) return common::Inform(error);
  if (!RegisterFlow()) return MoveTo(kCheckPwdPage);
  StoreCompany();
}

// Area 65 takes two calls: the code is checked first, and only then does setSbmm change the
// password. If the second call fails, the code has already been accepted and the page stays open.
void TfrmCheckCaptcha::CheckArea65() {
  if (!Validate()) return;
  TControlDisabled disabled(*this);
  common::TWaitHint hint;
  if (!GetIKjywrService()->dzswjCheckCaptcha(djxh_, nsrsbh_, rtl::Trim(edtYZM->Text()), smsId65_, nullptr, 0)) {
    hint.Hide();
    return common::Inform(common::KjywrLastError());
  }
  if (RegisterFlow()) {
    // No new password is typed here: the company is stored as in area 63, its password left alone.
    hint.Hide();
    return StoreCompany();
  }
  std::string error;
  if (!GetIKjywrService()->setSbmm(djxh_, nsrsbh_, NewPassword(), error)) {
    hint.Hide();
    return common::Inform(error);
  }
  hint.Hide();
  common::Inform("密码修改成功，请使用新密码登录！");
  MoveTo(kCheckPwdPage);
}

// The steps build on each other, and a failure does not undo earlier ones: when the association
// query fails, the company is already stored.
void TfrmCheckCaptcha::StoreCompany() {
  if (!TAddCompanyHelper::SaveCompany(item_)) return common::Inform("添加企业失败");
  auto service = GetIKjywrService();
  {
    common::TWaitHint hint("单位信息更新中");
    std::string ignored;
    // The refresh is a best effort; neither its result nor its error text stops the flow.
    service->syncCompanyInfo(djxh_, nsrsbh_, ignored);
  }
  bool confirmed = false;
  std::string error;
  if (!service->IsConfirmGlgx(djxh_, nsrsbh_, "glqr", confirmed, error)) return common::Inform(error);
  common::IDataVO& data = *container_->GetDataVO();
  data.SetString("glqr", confirmed ? "1" : "0");
  // An unconfirmed association leads to the confirmation page, except in area "4403", which
  // finishes like a confirmed one.
  if (!confirmed && Area() != "4403") return MoveTo("ostrane_glqr");
  // Written before Finish, so the result is in the flow's data when the flow ends.
  data.SetString(kModalResultKey, "1");
  container_->Finish();
  Close();
}

void TfrmCheckCaptcha::DoPrev() { MoveTo(RegisterFlow() ? kAddCompanyPage : kCheckPwdPage); }

void TfrmCheckCaptcha::edtPasswordEnter(vcl::TObject*) {
  // The placeholder is switched only while the prompt stands in the box, so entering again leaves
  // a typed password alone. The exit handler switches it back only when the box is empty.
  if (rtl::Trim(edtPassword->Text()) == kNewPasswordPrompt) {
    controls::SwitchPlaceholderEx(edtPassword, kNewPasswordPrompt);
  }
}

void TfrmCheckCaptcha::edtPasswordExit(vcl::TObject*) {
  if (rtl::Trim(edtPassword->Text()).empty()) controls::SwitchPlaceholderEx(edtPassword, kNewPasswordPrompt);
}

void TfrmCheckCaptcha::edtPasswordKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == win::VK_RETURN) DoNext();
}

void TfrmCheckCaptcha::ShowEye(int index) {
  // Set before the picture loads, so the state stays right even when the file cannot be read.
  eyeIndex_ = index;
  try {
    imgSBMMMMTail->Picture().LoadFromFile(common::SubAppFile(kNewPasswordEyePictures[index]));
  } catch (const std::exception& e) {
    common::LogError("[TfrmCheckCaptcha.ShowEye]", e.what());
  }
}

void TfrmCheckCaptcha::imgSBMMMMTailClick(vcl::TObject*) {
  common::LogTrace trace("TfrmCheckCaptcha.imgSBMMMMTailClick");
  try {
    // Read before the switch. With the prompt in the box only the picture changes, and the font is
    // left alone.
    const bool prompt = rtl::Trim(edtPassword->Text()) == kNewPasswordPrompt;
    ShowEye(eyeIndex_ == 0 ? 1 : 0);
    // ShowEye has already flipped eyeIndex_, so this tests the new state: a click at 0 makes it 1,
    // and the text turns readable.
    if (!prompt) eyeIndex_ == 1 ? controls::UseNormalFontEx(*edtPassword) : controls::UsePasswordFontEx(*edtPassword);
  } catch (const std::exception& e) {
    common::LogError("[TfrmCheckCaptcha.imgSBMMMMTailClick]", e.what());
  }
}

}  // namespace ostrane
