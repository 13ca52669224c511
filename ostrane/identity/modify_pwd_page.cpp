#include "ostrane/identity/modify_pwd_page.h"

#include "common/intf/user_rights_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "forms/frmModifyPwd_bind.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/staff_collection.h"
#include "ostrane/core/register_pages.h"
#include "common/declaration_password_change.h"
#include "common/wait_hint.h"
#include "vcl/controls/label.h"

namespace ostrane {

TfrmModifyPwd::TfrmModifyPwd(vcl::TComponent* owner) : TDeclarationPasswordPage(owner) {
  forms::BindfrmModifyPwd(*this);
}

const vcl::TComponentClass& TfrmModifyPwd::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmModifyPwd>("TfrmModifyPwd", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmModifyPwd::Prepare() {
  djxh_ = FlowValue("djxh");
  nsrsbh_ = FlowValue("nsrsbh");
  oldPassword_ = FlowValue(kSbmmKey);
  glqr_ = FlowValue("glqr");
  info_.NextCaption = "确定";
  unitLogin_ = common::GetIUserRightsService()->IsAdmin();
  if (unitLogin_) {
    info_.Caption = "修改申报密码";
    UsePrompts("请输入新申报密码", "请重复输入新申报密码");
    lbl1->SetCaption("新  申  报  密  码：");
    lbl3->SetCaption("确认新申报密码");
    lblHint->SetCaption(common::DeclarationPasswordHint());
  } else {
    info_.Caption = "修改密码";
    UsePrompts("请输入新密码", "请再次确认新密码");
    lbl1->SetCaption("新  密  码：");
    lbl3->SetCaption("确认新密码");
    lblHint->SetCaption("该密码每次登录的时候要使用，请牢记并保管好该密码");
  }
}

void TfrmModifyPwd::Next() {
  const std::string password = AcceptedNewPassword("请输入新申报密码。");
  if (password.empty()) return;
  std::string error;
  bool changed = false;
  {
    common::TWaitHint wait("请稍候");
    changed = Change(password, error);
  }
  if (!changed) return common::Inform(error);
  common::Inform("修改成功");
  std::string area;
  GetIPlatformManager()->GetAreaCode(area);
  if (glqr_ == "0" && area != "4403") return MoveTo(kGlqrPage);
  container_->GetDataVO()->SetString(kModalResultKey, "1");
  if (!GotoStaffCollectionPage(*container_)) container_->Finish();
  Close();
}

bool TfrmModifyPwd::Change(const std::string& password, std::string& error) {
  return common::ChangeDeclarationPassword({unitLogin_, djxh_, nsrsbh_, oldPassword_, password}, error);
}

}  // namespace ostrane
