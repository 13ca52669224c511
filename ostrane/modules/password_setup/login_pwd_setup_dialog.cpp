/*
 * Lets the user switch the start-up login password on or off and set it. Showing the form loads
 * the switch from the operator service and empties both fields, and the tick box decides whether
 * the fields can be edited and whether they are checked. Saving validates first, then stores the
 * switch and the password, and ends with one message for success or failure.
 */
#include "ostrane/modules/password_setup/login_pwd_setup_dialog.h"

#include <exception>

#include "common/intf/czy_intf.h"
#include "common/log.h"
#include "common/user_messages.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/plugin_layout.h"
#include "common/base_view_accessors.h"
#include "forms/frmLoginPwdSetup_bind.h"
#include "ostrane/modules/password_setup/new_password_check.h"
#include "rtl/strings.h"

namespace ostrane {

namespace {

constexpr char kSaveFailed[] = "保存失败";

std::string Trimmed(const controls::TNuvEdit& edit) { return rtl::Trim(edit.Text()); }

// The switch and the password as the form holds them; false when the operator service did not store them.
bool StoreLoginPassword(bool enabled, const std::string& password) {
  auto operators = common::GetICzyService();
  operators->SetLoginPwdEnabled(enabled);
  return operators->SetLoginPwd(password);
}

}  // namespace

TfrmLoginPwdSetup::TfrmLoginPwdSetup(vcl::TComponent* owner) : dialogs::Tfrm_CustomEx(owner) {
  forms::BindfrmLoginPwdSetup(*this);
}

const vcl::TComponentClass& TfrmLoginPwdSetup::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmLoginPwdSetup>("TfrmLoginPwdSetup", &dialogs::Tfrm_CustomEx::StaticClass());
  return cls;
}

void TfrmLoginPwdSetup::LoadLayout() { dialogs::LoadPluginLayout(*this); }

void TfrmLoginPwdSetup::FormShow(vcl::TObject*) {
  chkEnablePwd->SetChecked(common::GetICzyService()->IsLoginPwdEnabled());
  // The fields start empty, so the stored password is not shown. Saving with the box ticked
  // therefore needs the password typed again, even if it is to stay the same.
  edtPassword->SetText("");
  edtRePassword->SetText("");
  // Called directly so that the fields match the switch just loaded without waiting for a click.
  EnableEdits();
}

void TfrmLoginPwdSetup::chkEnablePwdClick(vcl::TObject*) { EnableEdits(); }

void TfrmLoginPwdSetup::EnableEdits() {
  const bool enabled = chkEnablePwd->Checked();
  edtPassword->SetEnabled(enabled);
  edtRePassword->SetEnabled(enabled);
}

// An unticked box saves without any check.
bool TfrmLoginPwdSetup::Validate() {
  if (!chkEnablePwd->Checked()) return true;
  return AcceptNewPassword(*edtPassword, *edtRePassword, {"请输入密码。", "您两次输入的密码不一致，请重新输入。"});
}

void TfrmLoginPwdSetup::btnSaveClick(vcl::TObject*) {
  // A refused password has already been reported by the check, so no second message follows.
  if (!Validate()) return;
  // Starts as false so that an exception, which skips the assignment, ends in the same failure
  // message as a refusal by the service.
  bool stored = false;
  try {
    stored = StoreLoginPassword(chkEnablePwd->Checked(), Trimmed(*edtPassword));
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmLoginPwdSetup.btnSaveClick]") + e.what());
  }
  common::Inform(stored ? "保存成功" : kSaveFailed);
}

}  // namespace ostrane
