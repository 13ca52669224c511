/*
 * Fills the shared user dialog from an existing item and sends the changed role and remark for it.
 * FormShow reads the item, so it must be set before the dialog is shown; OK writes into that same
 * item, which is then sent.
 */
#include "velquor/user_accounts/user_mgr_edit.h"

#include "common/service_accessors.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "velquor/core/user_account_calls.h"

namespace velquor {

TfrmUserMgr_edit::TfrmUserMgr_edit(vcl::TComponent* owner) : TfrmUserMgrDlg(owner) {}

const vcl::TComponentClass& TfrmUserMgr_edit::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmUserMgr_edit>("TfrmUserMgr_edit", &TfrmUserMgrDlg::StaticClass());
  return cls;
}

void TfrmUserMgr_edit::FormShow(vcl::TObject* sender) {
  TfrmUserMgrDlg::FormShow(sender);
  // Passes the user's present role, unlike the dialog for adding, which fills the box without one.
  FillRoleBox(*cbbGnqx, user_->GetRole());
  edtUsername->SetText(user_->GetUsername());
  mmoBz->SetText(user_->GetBz());
}

void TfrmUserMgr_edit::btnOkClick(vcl::TObject*) {
  if (!TakeRoleAndRemark()) return;
  auto service = common::GetIUserRightsService();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  if (RunUserAccountCall("正在修改用户", "修改用户失败：",
                         [&] { return service->synModifyUser(djxh, "2", nullptr, user_.Get()); })) {
    SetModalResult(vcl::mrOk);
  }
}

bool ShowUserEdit(common::IuserRightsItem* user) { return ShowUserDialog<TfrmUserMgr_edit>(user); }

}  // namespace velquor
