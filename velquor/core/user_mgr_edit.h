#pragma once
// TfrmUserMgr_edit ("修改用户信息"): another role or remark for an operator, changed at the tax authority
// when OK is pressed. The account name is shown, not edited.

#include "common/intf/user_rights_intf.h"
#include "dialogs/customed_dlg.h"

namespace vcl {
class TMemo;
class TQuilonEditEx;
}  // namespace vcl
namespace controls {
class TNuvComboBox;
class TNuvSpeedButton;
}  // namespace controls

namespace velquor {

class TfrmUserMgr_edit : public dialogs::Tfrm_CustomedDlg {
public:
  explicit TfrmUserMgr_edit(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TQuilonEditEx* edtUsername = nullptr;
  controls::TNuvComboBox* cbbGnqx = nullptr;
  vcl::TMemo* mmoBz = nullptr;
  controls::TNuvSpeedButton* btnOk = nullptr;
  controls::TNuvSpeedButton* btnCancel = nullptr;

  // The item the dialog works on, given before it is shown.
  void SetUser(common::IuserRightsItem* user) { user_ = user; }

  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  rtl::ComPtr<common::IuserRightsItem> user_;
};

// Shows the dialog modally on the item; true when it closed with OK (the user was changed).
bool ShowUserEdit(common::IuserRightsItem* user);

}  // namespace velquor
