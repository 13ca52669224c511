#pragma once
// TFrmSecurity ("安全认证"): before a payment the user proves the right to act for the company by one of
// the verification kinds the area allows (security_kinds.h) and its password. The kind chosen last is
// kept per company in the settings, section "yzfs", key the registration number.

#include <vector>

#include "dialogs/customed_dlg.h"
#include "forms/FrmSecurity_members.h"
#include "velquor/security/security_kinds.h"

namespace velquor {

class TFrmSecurity : public dialogs::Tfrm_CustomedDlg, public forms::FrmSecurityMembers {
public:
  explicit TFrmSecurity(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void cbbYzfsChange(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void edtPasswordEnter(vcl::TObject* sender);
  void edtPasswordExit(vcl::TObject* sender);
  void edtPasswordMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void pnlPassWordPaint(vcl::TObject* sender);
  void imgPwdVisilbeMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void imgPwdVisilbeMouseUp(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);

  // The kinds offered, in the picker's order.
  const std::vector<TSecurityKind>& Kinds() const { return kinds_; }

protected:
  void LoadLayout() override;

private:
  const TSecurityKind* SelectedKind() const;
  bool NeedsPassword(const TSecurityKind& kind) const;
  // True when the check passed; a failure has been shown.
  bool RunCheck(const TSecurityKind& kind, const std::string& password);
  // The image list's two eye pictures from the sub-application's Images folder, once.
  void LoadEyePictures();
  void ShowEyePicture(int index);

  std::vector<TSecurityKind> kinds_;
  bool caPassword_ = false;  // the area asks for a CA password
};

// Shows the dialog modally; true when the user passed a check, false when cancelled or closed.
bool ShowSecurityDialog();

}  // namespace velquor
