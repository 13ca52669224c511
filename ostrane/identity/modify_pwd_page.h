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

  // The eyes closed, from the sub-application's pictures.
  void FormCreate(vcl::TObject* sender);
  // The edits' frames: blue around the one with the focus, light grey around the other.
  void FormPaint(vcl::TObject* sender);
  // An eye shows its field's text while held down.
  void EyeMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void EyeMouseUp(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);

protected:
  void Prepare() override;
  void Next() override;

private:
  bool Change(const std::string& password, std::string& error);
  void ShowEyeText(vcl::TObject* eye, bool shown);

  std::string djxh_, nsrsbh_, oldPassword_, glqr_;
  bool unitLogin_ = true;
};

}  // namespace ostrane
