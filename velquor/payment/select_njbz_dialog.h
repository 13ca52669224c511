#pragma once
// TFrmSelectNjbz ("设置职业年金协议标志"): whether an agreement is an occupational-annuity agreement.

#include "dialogs/customed_dlg.h"
#include "forms/FrmSelectNjbz_members.h"

namespace velquor {

class TFrmSelectNjbz : public dialogs::Tfrm_CustomedDlg, public forms::FrmSelectNjbzMembers {
public:
  explicit TFrmSelectNjbz(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnSaveClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

// True when the user pressed "保存"; flag then holds whether "是" was checked.
bool ShowSelectNjbz(bool& flag);

}  // namespace velquor
