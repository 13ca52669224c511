#pragma once
// TfrmLoginPwdSetup: switches the client's own start-up login password on or off and sets it; the host
// embeds it through the export showLoginPwdSetup. The password is stored by the operator service, which
// keeps only its salted digest.

#include "dialogs/custom_ex_form.h"
#include "forms/frmLoginPwdSetup_members.h"

namespace ostrane {

class TfrmLoginPwdSetup : public dialogs::Tfrm_CustomEx, public forms::frmLoginPwdSetupMembers {
public:
  explicit TfrmLoginPwdSetup(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void chkEnablePwdClick(vcl::TObject* sender);
  void btnSaveClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  bool Validate();
  void EnableEdits();
};

}  // namespace ostrane
