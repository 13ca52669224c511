#pragma once
// TfrmModifyPwd ("ostrane_modify_pwd"): after a login with a temporary password the new one, typed twice;
// the declaration password of a company-level login, or the client user's own password.

#include "ostrane/identity/declaration_password_page.h"

namespace vcl {
class TLabel;
}

namespace ostrane {

class TfrmModifyPwd : public TDeclarationPasswordPage {
public:
  explicit TfrmModifyPwd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TLabel* lbl1 = nullptr;
  vcl::TLabel* lbl3 = nullptr;
  vcl::TLabel* lblHint = nullptr;

protected:
  void Prepare() override;
  void Next() override;

private:
  bool Change(const std::string& password, std::string& error);

  std::string djxh_, nsrsbh_, oldPassword_, glqr_;
  bool unitLogin_ = true;
};

}  // namespace ostrane
