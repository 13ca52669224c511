#pragma once
// TfrmCaptcha ("ostrane_captcha", "验证码"): the last six characters of the taxpayer id and an image
// captcha from the gateway prove the operator's link to the company; in a registration the company is
// stored, then the page leads to the association confirmation. The captcha picture lives in the
// plug-in's private temporary folder until the page fetches another one or goes.

#include <string>

#include "forms/frmCaptcha_members.h"
#include "ostrane/core/flow_page.h"

namespace ostrane {

class TfrmCaptcha : public TFlowPage, public forms::frmCaptchaMembers {
public:
  explicit TfrmCaptcha(vcl::TComponent* owner);
  ~TfrmCaptcha() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void lblRefreshClick(vcl::TObject* sender);
  void edtNsrsbhEnter(vcl::TObject* sender);
  void edtNsrsbhExit(vcl::TObject* sender);
  void edtCaptchaEnter(vcl::TObject* sender);
  void edtCaptchaExit(vcl::TObject* sender);
  void DoPrev() override;

  const std::string& CaptchaFile() const { return imageFile_; }

protected:
  void Prepare() override;
  void Next() override;

private:
  void LoadCaptcha();
  void ForgetCaptchaFile();

  std::string serialNo_;
  std::string imageFile_;
};

}  // namespace ostrane
