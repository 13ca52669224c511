/*
 * Checks the operator's password, or accepts a remembered one, and ends the login with success.
 * SetContainer must come first: it stores the container, reads the login type and prepares the
 * fields. The flag remembered_ links the rest: filling in the bullets sets it, the login button
 * relies on it, and the first key other than Return clears it.
 */
#include "ostrane/login/pwd_login_form.h"

#include "common/intf/czy_intf.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/placeholder_util.h"
#include "forms/frmPwdLogin_bind.h"
#include "ostrane/core/prompt_edit.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/login/reset_pwd_form.h"
#include "ostrane/core/login_page_classes.h"
#include "ostrane/core/ostrane_accessors.h"
#include "win/messages.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"

namespace ostrane {

namespace {

// What the field holds while it stands for the remembered password: eight characters, shown as bullets.
constexpr char kRememberedBullets[] = "********";

}  // namespace

TfrmPwdLogin::TfrmPwdLogin(vcl::TComponent* owner) : TForm(owner) {
  forms::BindfrmPwdLogin(*this);
}

const vcl::TComponentClass& TfrmPwdLogin::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmPwdLogin>("TfrmPwdLogin", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmPwdLogin::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmPwdLogin::SetContainer(IContainerView* container) {
  container_ = container;
  loginType_ = container_->GetDataVO()->GetString(kLoginTypeKey, "0");
  Prepare();
}

void TfrmPwdLogin::Prepare() {
  // The link to the real-name page is offered only for the types that use it; under type "0" it
  // stays hidden.
  lblRealnameLogin->SetVisible(loginType_ == "1" || loginType_ == "2");
  chkRemPwd->SetChecked(GetICzyService()->IsPwdRemembered());
  if (chkRemPwd->Checked()) {
    FillRememberedPassword();
    FocusPassword();
  } else {
    edtPassword->SetText(kPasswordPrompt);
  }
}

void TfrmPwdLogin::FillRememberedPassword() {
  common::TCzyEntityList operators;
  std::string error;
  // When the operators cannot be read, there are none, or the first has an empty mm, the field and
  // the flag stay as they are, and the login button checks the typed text.
  if (!GetICzyService()->GetOperators(operators, error) || operators.empty() || operators.front().mm.empty()) return;
  edtPassword->SetText(kRememberedBullets);
  controls::UsePasswordFontEx(*edtPassword);
  // From here on the login button accepts without checking the field's text, since the bullets are
  // not the password.
  remembered_ = true;
}

void TfrmPwdLogin::FocusPassword() {
  // While the container is still preparing the page it is not yet visible, so the call from
  // Prepare does nothing then; FormShow makes it again.
  if (Visible() && edtPassword->CanFocus()) edtPassword->SetFocus();
}

void TfrmPwdLogin::FormShow(vcl::TObject*) { FocusPassword(); }

void TfrmPwdLogin::btnLoginClick(vcl::TObject*) {
  // The bullets stand for the stored digest, which was checked when it was stored.
  const bool accepted = remembered_ || GetICzyService()->CheckLoginPwd(edtPassword->Text());
  if (accepted) {
    // Must be set before Finish, which reads it: "1" closes the dialog with OK, anything else with
    // cancel.
    container_->GetDataVO()->SetString(kModalResultKey, "1");
    container_->Finish();
    return;
  }
  GetIUIService()->ShowInfo("密码错误。", 0);
  FocusPassword();
}

void TfrmPwdLogin::chkRemPwdClick(vcl::TObject*) { GetICzyService()->SetPwdRemembered(chkRemPwd->Checked()); }

void TfrmPwdLogin::lblRealnameLoginClick(vcl::TObject*) { container_->ShowPage(kRealnameLoginPage); }

// The reset runs in its own dialog, and this page stays in the container.
void TfrmPwdLogin::lbl_ResetConventionPasswordClick(vcl::TObject*) { TfrmResetPwd::Execute(""); }

void TfrmPwdLogin::edtPasswordEnter(vcl::TObject*) { EnterPromptEdit(*edtPassword, kPasswordPrompt); }

void TfrmPwdLogin::edtPasswordExit(vcl::TObject*) { LeavePromptEdit(*edtPassword, kPasswordPrompt); }

void TfrmPwdLogin::edtPasswordKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  // Return is handled before the flag is looked at, so it logs in with the bullets in place
  // instead of clearing them.
  if (key == win::VK_RETURN) {
    btnLoginClick(btnLogin);
    return;
  }
  if (!remembered_) return;
  // Any other key gives up the remembered password, even one that types nothing. Key down comes
  // before the character is inserted, so with the field emptied here the first character typed
  // starts the new password, and the next login checks the text.
  remembered_ = false;
  edtPassword->SetText("");
}

void TfrmPwdLogin::edtPasswordKeyPress(vcl::TObject*, char32_t& key) {
  if (key == U'\r') key = 0;  // handled on key down, without the beep
}

}  // namespace ostrane
