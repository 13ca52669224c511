/*
 * Takes a new password and its repetition, checks both and stores the password. The two-password
 * base class supplies the typed texts and the refusal; this class adds the prompts, captions and
 * the order of the checks.
 */
#include "ostrane/login/input_pwd_page.h"

#include "common/user_messages.h"
#include "forms/frmInputPwd_bind.h"
#include "ostrane/core/ostrane_accessors.h"
#include "common/pwd_util.h"
#include "vcl/controls/label.h"

namespace ostrane {

TfrmInputPwd::TfrmInputPwd(vcl::TComponent* owner) : TTwoPasswordPage(owner) { forms::BindfrmInputPwd(*this); }

const vcl::TComponentClass& TfrmInputPwd::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmInputPwd>("TfrmInputPwd", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmInputPwd::Prepare() {
  UsePrompts("请输入新密码", "请确认新密码");
  info_.Caption = "找回登录密码";
  info_.NextCaption = "确定";
}

void TfrmInputPwd::Next() {
  const std::string password = TypedPassword();
  if (password.empty()) return Refuse("请输入新密码。", *edtPassword);
  std::string message;
  if (!common::TPwdUtil::CheckPassword(password, message)) return Refuse(message, *edtPassword);
  // Compared last, so a mismatch is reported only for a password that meets the rules; nothing has
  // been stored yet.
  if (TypedRepetition() != password) return Refuse("您两次输入的密码不一致，请重新输入。", *edtRePassword);
  GetICzyService()->SetLoginPwd(password);
  common::Inform("修改成功。");
  container_->Finish();
  Close();
}

}  // namespace ostrane
