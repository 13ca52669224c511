/*
 * Collects a new user's name, role and remark and sends them in one request. The item comes from
 * the caller of ShowUserAdd; OK checks the name, then the role, writes them and the remark into
 * the item and makes the call last. The dialog closes as accepted after a successful call.
 */
#include "velquor/user_accounts/user_mgr_add.h"

#include "common/service_accessors.h"
#include "controls/placeholder_util.h"
#include "forms/frmUserMgr_add_bind.h"
#include "rtl/strings.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "velquor/user_accounts/pwd_util.h"
#include "velquor/core/user_account_calls.h"

namespace velquor {

TfrmUserMgr_add::TfrmUserMgr_add(vcl::TComponent* owner) : TfrmUserMgrDlg(owner) {
  forms::BindfrmUserMgr_add(*this);
}

const vcl::TComponentClass& TfrmUserMgr_add::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmUserMgr_add>("TfrmUserMgr_add", &TfrmUserMgrDlg::StaticClass());
  return cls;
}

void TfrmUserMgr_add::FormShow(vcl::TObject* sender) {
  TfrmUserMgrDlg::FormShow(sender);
  FillRoleBox(*cbbGnqx);
}

void TfrmUserMgr_add::edtUsernameEnter(vcl::TObject*) { controls::SwitchPlaceholderEx(edtUsername, kAccountNamePlaceholder); }

void TfrmUserMgr_add::edtUsernameExit(vcl::TObject*) { controls::SwitchPlaceholderEx(edtUsername, kAccountNamePlaceholder); }

void TfrmUserMgr_add::btnOkClick(vcl::TObject*) {
  auto ui = common::GetIUIService();
  const std::string name = rtl::Trim(edtUsername->Text());
  // The edit can hold the placeholder as its real text when nothing was typed, so that text must
  // count as empty.
  if (name.empty() || name == kAccountNamePlaceholder) {
    ui->ShowInfo("请输入用户名", 0);
    return;
  }
  std::string message;
  if (!TPwdUtil::CheckAccountName(name, message)) {
    ui->ShowInfo(message, 0);
    return;
  }
  if (!TakeRoleAndRemark()) return;
  user_->SetUsername(name);
  auto service = common::GetIUserRightsService();
  // On failure the dialog stays open with its input, so OK can be pressed again.
  if (RunUserAccountCall("正在新增用户", "新增用户失败：", [&] { return service->synAddUser(user_.Get(), nullptr); })) {
    SetModalResult(vcl::mrOk);
  }
}

bool ShowUserAdd(common::IuserRightsItem* user) { return ShowUserDialog<TfrmUserMgr_add>(user); }

}  // namespace velquor
