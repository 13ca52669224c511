#pragma once
// TfrmUserMgr_add ("新增用户信息"): a new operator's account name, role and remark, added at the tax
// authority when OK is pressed.

#include "forms/frmUserMgr_add_members.h"
#include "velquor/user_accounts/user_mgr_dlg.h"

namespace velquor {

inline constexpr char kAccountNamePlaceholder[] = "请输入4-12位数字、字母的账号";

class TfrmUserMgr_add : public TfrmUserMgrDlg, public forms::frmUserMgr_addMembers {
public:
  explicit TfrmUserMgr_add(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender) override;
  void edtUsernameEnter(vcl::TObject* sender);
  void edtUsernameExit(vcl::TObject* sender);
};

// Shows the dialog modally on the new item; true when it closed with OK (the user was added).
bool ShowUserAdd(common::IuserRightsItem* user);

}  // namespace velquor
