#pragma once
// TfrmSetPwd ("ostrane_set_pwd", "设置申报密码"): at the end of a captcha registration the company's first
// declaration password, typed twice; once the gateway has it the company is stored.

#include "forms/frmSetPwd_members.h"
#include "ostrane/identity/declaration_password_page.h"

namespace ostrane {

class TfrmSetPwd : public TDeclarationPasswordPage, public forms::frmSetPwdMembers {
public:
  explicit TfrmSetPwd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void Prepare() override;
  void Next() override;

private:
  std::string djxh_, nsrsbh_, item_;
};

}  // namespace ostrane
