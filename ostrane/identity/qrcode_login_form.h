#pragma once
// TfrmQRCodeLogin ("ostrane_qrcode_login"): the login container's static QR-code page: a title, a QR
// picture and the labels "手机端下载", "账号登录" and "立即注册", with no behaviour of its own.

#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"

namespace ostrane {

class TfrmQRCodeLogin : public vcl::TForm, public vcl::TLayoutBindings {
public:
  explicit TfrmQRCodeLogin(vcl::TComponent* owner) : TForm(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void LoadLayout() override;
};

}  // namespace ostrane
