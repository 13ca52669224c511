#pragma once
// TfrmUserMgr_edit ("修改用户信息"): another role or remark for an operator, changed at the tax authority
// when OK is pressed. The account name is shown, not edited.

#include "velquor/user_accounts/user_mgr_dlg.h"

namespace velquor {

class TfrmUserMgr_edit : public TfrmUserMgrDlg {
public:
  explicit TfrmUserMgr_edit(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender) override;
};

// Shows the dialog modally on the item; true when it closed with OK (the user was changed).
bool ShowUserEdit(common::IuserRightsItem* user);

}  // namespace velquor
