#pragma once
// TfrmSetPwd ("ostrane_set_pwd", "设置申报密码"): at the end of a captcha registration the company's first
// declaration password, typed twice; once the gateway has it the company is stored.

#include "ostrane/identity/declaration_password_page.h"

namespace vcl {
class TLabel;
}

namespace ostrane {

class TfrmSetPwd : public TDeclarationPasswordPage {
public:
  explicit TfrmSetPwd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TLabel* lblNsrsbh = nullptr;
  vcl::TLabel* lblNsrmc = nullptr;

protected:
  void Prepare() override;
  void Next() override;

private:
  std::string djxh_, nsrsbh_, item_;
};

}  // namespace ostrane
