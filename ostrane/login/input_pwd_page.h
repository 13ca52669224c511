#pragma once
// TfrmInputPwd ("ostrane_input_pwd"): the new local login password, entered twice; "确定" stores it.

#include "ostrane/core/two_password_page.h"

namespace vcl {
class TLabel;
}

namespace ostrane {

class TfrmInputPwd : public TTwoPasswordPage {
public:
  explicit TfrmInputPwd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TLabel* lblHint = nullptr;

protected:
  void Prepare() override;
  void Next() override;
};

}  // namespace ostrane
