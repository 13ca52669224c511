#pragma once
// TFrmInputYhzhzh ("人工录入账户账号信息"): the payer's account typed in by hand (manual_account.h keeps it).

#include "dialogs/customed_dlg.h"
#include "forms/FrmInputYhzhzh_members.h"

namespace velquor {

class TFrmInputYhzhzh : public dialogs::Tfrm_CustomedDlg, public forms::FrmInputYhzhzhMembers {
public:
  explicit TFrmInputYhzhzh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void edtFkrMcChange(vcl::TObject* sender);
  void edtFkrzhKeyPress(vcl::TObject* sender, char32_t& key);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

// True when the account was saved.
bool ShowInputYhzhzh();

}  // namespace velquor
