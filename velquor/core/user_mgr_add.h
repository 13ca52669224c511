#pragma once
// TfrmUserMgr_add ("新增用户信息"): a new operator's account name, role and remark, added at the tax
// authority when OK is pressed.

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

inline constexpr char kAccountNamePlaceholder[] = "请输入4-12位数字、字母的账号";

class TfrmUserMgr_add : public dialogs::Tfrm_CustomedDlg {
public:
  explicit TfrmUserMgr_add(vcl::TComponent* owner);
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
  void edtUsernameEnter(vcl::TObject* sender);
  void edtUsernameExit(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  rtl::ComPtr<common::IuserRightsItem> user_;
};

// Shows the dialog modally on the new item; true when it closed with OK (the user was added).
bool ShowUserAdd(common::IuserRightsItem* user);

}  // namespace velquor
