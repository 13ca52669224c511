#pragma once
// TfrmValidateSBMM ("申报密码检验"): a modal re-check of the company's declaration password before a
// sensitive step; ValidateDeclarationPassword runs it.

#include <string>

#include "dialogs/custom_dlg_new.h"
#include "forms/frmValidateSBMM_members.h"

namespace ostrane {

class TfrmValidateSBMM : public dialogs::Tfrm_CustomDlgNew, public forms::frmValidateSBMMMembers {
public:
  explicit TfrmValidateSBMM(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void edtPasswordEnter(vcl::TObject* sender);

  std::string djxh, nsrsbh;

protected:
  void LoadLayout() override;

private:
  bool checking_ = false;
};

// Shows the dialog for the company (the current one when djxh is empty) under the title (the design's
// "删除办事员信息确认" when empty); true when the password was accepted.
bool ValidateDeclarationPassword(const std::string& title, const std::string& djxh, const std::string& nsrsbh);

}  // namespace ostrane
