#pragma once
// What the two user dialogs share: the account name, the role box filled from the role list, the
// remark, OK and Cancel, and the item they work on.

#include "common/intf/user_rights_intf.h"
#include "dialogs/customed_dlg.h"
#include "forms/UserMgrDlg_members.h"

namespace velquor {

class TfrmUserMgrDlg : public dialogs::Tfrm_CustomedDlg, public forms::UserMgrDlgMembers {
public:
  explicit TfrmUserMgrDlg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The item the dialog works on, given before it is shown.
  void SetUser(common::IuserRightsItem* user) { user_ = user; }

  virtual void btnOkClick(vcl::TObject* sender) = 0;
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
  // The chosen role and the trimmed remark into the item; false (told) when no role is chosen.
  bool TakeRoleAndRemark();

  rtl::ComPtr<common::IuserRightsItem> user_;
};

}  // namespace velquor
