/*
 * Edits one user item in place. FormShow copies the item's role, name and remark into the
 * controls; btnOkClick writes role and remark back and passes the item to the rights service.
 * SetUser must have run before the form is shown, because FormShow reads user_ straight away. The
 * modal result becomes mrOk only after the service call has succeeded.
 */
#include "velquor/core/user_mgr_edit.h"

#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "rtl/strings.h"
#include "vcl/memo.h"
#include "vcl/quilon_edit_ex.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/user_account_calls.h"

namespace velquor {

TfrmUserMgr_edit::TfrmUserMgr_edit(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  BindMember("edtUsername", edtUsername);
  BindMember("cbbGnqx", cbbGnqx);
  BindMember("mmoBz", mmoBz);
  BindMember("btnOk", btnOk);
  BindMember("btnCancel", btnCancel);
  RegisterHandler("btnOkClick", &TfrmUserMgr_edit::btnOkClick);
  RegisterHandler("btnCancelClick", &TfrmUserMgr_edit::btnCancelClick);
}

const vcl::TComponentClass& TfrmUserMgr_edit::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmUserMgr_edit>("TfrmUserMgr_edit", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmUserMgr_edit::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmUserMgr_edit::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  FillRoleBox(*cbbGnqx, user_->GetRole());
  edtUsername->SetText(user_->GetUsername());
  mmoBz->SetText(user_->GetBz());
}

void TfrmUserMgr_edit::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmUserMgr_edit::btnOkClick(vcl::TObject*) {
  const std::string role = ChosenRole(*cbbGnqx);
  // Checked before the item is touched, so a missing role leaves both the item and the open dialog
  // as they were.
  if (role.empty()) {
    common::GetIUIService()->ShowInfo("请选择功能权限", 0);
    return;
  }
  // The service call below is given the item itself, so the role and the trimmed remark have to be
  // in it first.
  user_->SetRole(role);
  user_->SetBz(rtl::Trim(mmoBz->Text()));
  auto service = common::GetIUserRightsService();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  // On a false result the dialog stays open with the entries still in the controls.
  if (RunUserAccountCall("正在修改用户", "修改用户失败：",
                         [&] { return service->synModifyUser(djxh, "2", nullptr, user_.Get()); })) {
    SetModalResult(vcl::mrOk);
  }
}

bool ShowUserEdit(common::IuserRightsItem* user) { return ShowUserDialog<TfrmUserMgr_edit>(user); }

}  // namespace velquor
