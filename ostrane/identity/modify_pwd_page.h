#pragma once
// TfrmModifyPwd ("ostrane_modify_pwd"): after a login with a temporary password the new one, typed twice;
// the declaration password of a company-level login, or the client user's own password.

#include "forms/frmModifyPwd_members.h"
#include "ostrane/identity/declaration_password_page.h"

namespace ostrane {

class TfrmModifyPwd : public TDeclarationPasswordPage, public forms::frmModifyPwdMembers {
public:
  explicit TfrmModifyPwd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void Prepare() override;
  void Next() override;

private:
  bool Change(const std::string& password, std::string& error);

  std::string djxh_, nsrsbh_, oldPassword_, glqr_;
  bool unitLogin_ = true;
};

}  // namespace ostrane
