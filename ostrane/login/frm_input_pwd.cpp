/*
 * Takes a new login password typed twice, checks it and stores it through the operator service.
 * The constructor binds the fields and handlers by name, the enter and exit handlers manage the
 * prompts, and Next does the checks in order. Each failed check ends in Refuse, which leaves the
 * page open for another try; success finishes the container and closes the page.
 */
#include "ostrane/login/frm_input_pwd.h"

#include "ostrane/login/prompt_edit.h"
#include "vcl/controls/label.h"
#include "ostrane/login/clear_clipboard.h"
#include "ostrane/bootstrap/ostrane_accessors.h"
#include "ostrane/login/pwd_util.h"
#include "rtl/strings.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "win/messages.h"

namespace ostrane {

namespace {

// Each prompt is used in three places: on enter, on exit and when the text is read. They must
// agree, or the prompt could be read as a password.
constexpr char kNewPrompt[] = "请输入新密码";
constexpr char kRepeatPrompt[] = "请确认新密码";

}  // namespace

TfrmInputPwd::TfrmInputPwd(vcl::TComponent* owner) : TFlowPage(owner) {
  // Binding is by string, so a renamed field or handler must be changed here too.
  BindMember("edtPassword", edtPassword);
  BindMember("edtRePassword", edtRePassword);
  BindMember("lblHint", lblHint);
  RegisterHandler("FormShow", &TfrmInputPwd::FormShow);
  RegisterHandler("edtPasswordEnter", &TfrmInputPwd::edtPasswordEnter);
  RegisterHandler("edtPasswordExit", &TfrmInputPwd::edtPasswordExit);
  RegisterHandler("edtRePasswordEnter", &TfrmInputPwd::edtRePasswordEnter);
  RegisterHandler("edtRePasswordExit", &TfrmInputPwd::edtRePasswordExit);
  RegisterHandler("edtRePasswordKeyDown", &TfrmInputPwd::edtRePasswordKeyDown);
}

const vcl::TComponentClass& TfrmInputPwd::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmInputPwd>("TfrmInputPwd", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmInputPwd::Prepare() {
  GuardAgainstPaste(*edtRePassword);
  info_.Caption = "找回登录密码";
  info_.NextCaption = "确定";
}

void TfrmInputPwd::FormShow(vcl::TObject*) {
  if (edtPassword->CanFocus()) edtPassword->SetFocus();
}

void TfrmInputPwd::edtPasswordEnter(vcl::TObject*) { EnterPromptEdit(*edtPassword, kNewPrompt); }
void TfrmInputPwd::edtPasswordExit(vcl::TObject*) { LeavePromptEdit(*edtPassword, kNewPrompt); }
void TfrmInputPwd::edtRePasswordEnter(vcl::TObject*) { EnterPromptEdit(*edtRePassword, kRepeatPrompt); }
void TfrmInputPwd::edtRePasswordExit(vcl::TObject*) { LeavePromptEdit(*edtRePassword, kRepeatPrompt); }

void TfrmInputPwd::edtRePasswordKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == win::VK_RETURN) DoNext();
}

// Shows the message first, so that the focus lands in the field at fault after the user has
// dismissed it.
void TfrmInputPwd::Refuse(const std::string& message, vcl::TQuilonEditEx& edit) {
  Inform(message);
  if (edit.CanFocus()) edit.SetFocus();
}

void TfrmInputPwd::Next() {
  const std::string password = PromptEditText(*edtPassword, kNewPrompt);
  if (password.empty()) return Refuse("请输入新密码。", *edtPassword);
  std::string message;
  // The rules are checked before the repetition, so a password that breaks them is reported as
  // such even when both entries agree. CheckPassword supplies the text shown.
  if (!TPwdUtil::CheckPassword(password, message)) return Refuse(message, *edtPassword);
  if (PromptEditText(*edtRePassword, kRepeatPrompt) != password) {
    return Refuse("您两次输入的密码不一致，请重新输入。", *edtRePassword);
  }
  // Reached only after all three checks, so a refused attempt stores nothing.
  GetICzyService()->SetLoginPwd(password);
  Inform("修改成功。");
  container_->Finish();
  Close();
}

}  // namespace ostrane
