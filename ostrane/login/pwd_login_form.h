#pragma once
// TfrmPwdLogin: the login container's password page ("ostrane_pwd_login"), checking the local operator
// password. A remembered password is stored only as its one-way digest: with "记住密码" ticked the field
// shows eight bullets standing for it, "登 录" with them untouched logs in, and the first key clears them.

#include "forms/frmPwdLogin_members.h"
#include "ostrane/core/flow_view.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"

namespace ostrane {

class TfrmPwdLogin : public vcl::TForm, public vcl::TLayoutBindings, public ILoginPageView, public forms::frmPwdLoginMembers {
public:
  explicit TfrmPwdLogin(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetContainer(IContainerView* container) override;

  void FormShow(vcl::TObject* sender);
  void btnLoginClick(vcl::TObject* sender);
  void chkRemPwdClick(vcl::TObject* sender);
  void lblRealnameLoginClick(vcl::TObject* sender);
  void lbl_ResetConventionPasswordClick(vcl::TObject* sender);
  void edtPasswordEnter(vcl::TObject* sender);
  void edtPasswordExit(vcl::TObject* sender);
  void edtPasswordKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);
  void edtPasswordKeyPress(vcl::TObject* sender, char32_t& key);

  // The bullets of the remembered password are shown and untouched.
  bool ShowsRememberedPassword() const { return remembered_; }

protected:
  void LoadLayout() override;

private:
  void Prepare();
  void FillRememberedPassword();
  void FocusPassword();

  IContainerView* container_ = nullptr;
  std::string loginType_ = "0";
  bool remembered_ = false;
};

inline constexpr char kPasswordPrompt[] = "请输入密码";

}  // namespace ostrane
