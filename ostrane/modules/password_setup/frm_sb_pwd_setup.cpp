/*
 * Runs the form that changes a declaration password or a client user's password. The constructor
 * ties the layout's controls to the members and registers the save handler, and FormCreate finds
 * out which kind of login is active. That answer picks the hint and later travels with the change
 * request. Saving checks the new password locally, then sends it with the company's identifiers
 * and shows the outcome.
 */
#include "ostrane/modules/password_setup/frm_sb_pwd_setup.h"

#include <exception>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/plugin_layout.h"
#include "common/base_view_accessors.h"
#include "common/declaration_password_change.h"
#include "ostrane/modules/password_setup/new_password_check.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"

namespace ostrane {

namespace {

constexpr char kUserPasswordHint[] = "该密码每次登录、切换单位及缴费的时候都要使用，请牢记并保管好该密码。";

// Enables the button again however the work ends.
class TDisabledWhileWorking {
public:
  explicit TDisabledWhileWorking(vcl::TControl& control) : control_(control) { control_.SetEnabled(false); }
  ~TDisabledWhileWorking() { control_.SetEnabled(true); }
  TDisabledWhileWorking(const TDisabledWhileWorking&) = delete;
  TDisabledWhileWorking& operator=(const TDisabledWhileWorking&) = delete;

private:
  vcl::TControl& control_;
};

}  // namespace

TfrmSBPwdSetup::TfrmSBPwdSetup(vcl::TComponent* owner) : dialogs::Tfrm_CustomEx(owner) {
  // The names must match those in the layout, since controls and handler are found by text and a
  // renamed member alone would not be noticed by the compiler.
  BindMember("btnSave", btnSave);
  BindMember("lblHint", lblHint);
  BindMember("brelpnlFrame", brelpnlFrame);
  BindMember("edtOldPassword", edtOldPassword);
  BindMember("edtPassword", edtPassword);
  BindMember("edtRePassword", edtRePassword);
  RegisterHandler("btnSaveClick", &TfrmSBPwdSetup::btnSaveClick);
}

const vcl::TComponentClass& TfrmSBPwdSetup::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmSBPwdSetup>("TfrmSBPwdSetup", &dialogs::Tfrm_CustomEx::StaticClass());
  return cls;
}

void TfrmSBPwdSetup::LoadLayout() { dialogs::LoadPluginLayout(*this); }

void TfrmSBPwdSetup::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomEx::FormCreate(sender);
  unitLogin_ = common::GetIUserRightsService()->IsAdmin();
  lblHint->SetCaption(unitLogin_ ? common::DeclarationPasswordHint() : kUserPasswordHint);
}

void TfrmSBPwdSetup::btnSaveClick(vcl::TObject*) {
  // Declared outside the try block, so the button stays disabled until a failure has been logged
  // as well.
  TDisabledWhileWorking busy(*btnSave);
  try {
    Save();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmSBPwdSetup.btnSaveClick]") + e.what());
  }
}

// The old password is the tax authority's to check.
void TfrmSBPwdSetup::Save() {
  // On refusal the user has already been told and the focus moved, so nothing more is shown here.
  if (!AcceptNewPassword(*edtPassword, *edtRePassword,
                         {"请输入新申报密码。", "您两次输入的申报密码不一致，请重新输入。"})) {
    return;
  }
  auto company = common::GetIKjywrInfo();
  // Filled by position: the old password comes before the new one, and swapping the two would
  // still compile. The new one is trimmed just as the check trimmed it, so the text sent is the
  // text that was checked.
  const common::DeclarationPasswordChange change{unitLogin_, company->GetDjxh(), company->GetKjywrbm(),
                                         rtl::Trim(edtOldPassword->Text()), rtl::Trim(edtPassword->Text())};
  std::string error;
  // When the change is refused, the text left in error is what the user sees.
  common::GetIUIService()->ShowInfo(common::ChangeDeclarationPassword(change, error) ? "修改成功" : error, 0);
}

}  // namespace ostrane
