#pragma once
// TfrmCbdjInputDwbh ("参保登记输入单位编号", titled "更新提示"): asks for a unit number whose registration
// the local data may not know yet; an empty number is allowed.

#include "dialogs/customed_dlg.h"
#include "forms/frmCbdjInputDwbh_members.h"

namespace velquor {

class TfrmCbdjInputDwbh : public dialogs::Tfrm_CustomedDlg, public forms::frmCbdjInputDwbhMembers {
public:
  explicit TfrmCbdjInputDwbh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

}  // namespace velquor
