/*
 * Holds the steps common to the dialogs for adding and editing a user: reading the layout,
 * cancelling, and moving role and remark into the item, which SetUser must have given before. A
 * derived dialog calls the last of these from its OK handler.
 */
#include "velquor/user_accounts/user_mgr_dlg.h"

#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/UserMgrDlg_bind.h"
#include "rtl/strings.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/user_account_calls.h"

namespace velquor {

TfrmUserMgrDlg::TfrmUserMgrDlg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindUserMgrDlg(*this);
}

const vcl::TComponentClass& TfrmUserMgrDlg::StaticClass() {
  static const vcl::TComponentClass cls("TfrmUserMgrDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

void TfrmUserMgrDlg::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmUserMgrDlg::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool TfrmUserMgrDlg::TakeRoleAndRemark() {
  const std::string role = ChosenRole(*cbbGnqx);
  // Checked before anything is written, so a missing role leaves the item as it was.
  if (role.empty()) {
    common::GetIUIService()->ShowInfo("请选择功能权限", 0);
    return false;
  }
  user_->SetRole(role);
  user_->SetBz(rtl::Trim(mmoBz->Text()));
  return true;
}

}  // namespace velquor
