#pragma once
// TfrmRealnameLogin ("ostrane_realname_login"): a verified personal account of the tax authority logs in
// for the company in hand, after the slider check; then the company is stored (registration flow), its
// data refreshed, and the flow ends or moves on to the confirmation of its insurance registrations. The
// slider stays passed through failed attempts until the page is shown again. "扫码登录" switches to the
// QR-code login, whose "账号登录" switches back.

#include <memory>

#include "forms/frmRealnameLogin_members.h"
#include "ostrane/core/flow_page.h"
#include "ostrane/identity/company_login_end.h"
#include "ostrane/identity/slider_check.h"

namespace ostrane {

class TPasswordEye;

class TfrmRealnameLogin : public TFlowPage, public forms::frmRealnameLoginMembers {
public:
  explicit TfrmRealnameLogin(vcl::TComponent* owner);
  ~TfrmRealnameLogin() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  // The edits' frames: blue around the one with the focus, light grey around the others.
  void FormPaint(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void btnStaticClick(vcl::TObject* sender);
  void edtAccountEnter(vcl::TObject* sender);
  void edtAccountExit(vcl::TObject* sender);
  void edtPasswordEnter(vcl::TObject* sender);
  void edtPasswordExit(vcl::TObject* sender);
  void imgAccountEditMMTailClick(vcl::TObject* sender);
  void SliderMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void SliderMouseMove(vcl::TObject* sender, vcl::TShiftState shift, int x, int y);
  void SliderMouseUp(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void lblConventionClick(vcl::TObject* sender);
  void lblRegisteClick(vcl::TObject* sender);
  void lblResetIdentityPasswordClick(vcl::TObject* sender);
  void imgQRCodeTipClick(vcl::TObject* sender);

  bool SliderPassed() const { return slider_.Passed(); }
  bool EyeOpen() const;

protected:
  void Prepare() override;
  void Next() override;

private:
  TSliderParts Slider() const;
  TPasswordEye& Eye();

  TIdentityParams params_;
  TSliderCheck slider_;
  std::unique_ptr<TPasswordEye> eye_;
};

inline constexpr char kAccountPrompt[] = "请输入手机号码/用户名";
inline constexpr char kPersonalPasswordPrompt[] = "请输入个人用户密码";

}  // namespace ostrane
