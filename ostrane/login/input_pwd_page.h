#pragma once
// TfrmInputPwd ("ostrane_input_pwd"): the new local login password, entered twice; "确定" stores it.

#include "forms/frmInputPwd_members.h"
#include "ostrane/core/two_password_page.h"

namespace ostrane {

class TfrmInputPwd : public TTwoPasswordPage, public forms::frmInputPwdMembers {
public:
  explicit TfrmInputPwd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void Prepare() override;
  void Next() override;
};

}  // namespace ostrane
