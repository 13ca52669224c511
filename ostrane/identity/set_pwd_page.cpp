/*
 * Sets a company's first declaration password and then adds the company. Prepare copies the flow
 * values that Next needs; Next sends the password, stores the company, refreshes its data and
 * finishes the flow. Each step runs only if the password and the storing before it succeeded.
 */
#include "ostrane/identity/set_pwd_page.h"

#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "forms/frmSetPwd_bind.h"
#include "ostrane/core/add_company_helper.h"
#include "common/wait_hint.h"
#include "vcl/controls/label.h"

namespace ostrane {

TfrmSetPwd::TfrmSetPwd(vcl::TComponent* owner) : TDeclarationPasswordPage(owner) {
  forms::BindfrmSetPwd(*this);
}

const vcl::TComponentClass& TfrmSetPwd::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmSetPwd>("TfrmSetPwd", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmSetPwd::Prepare() {
  djxh_ = FlowValue("djxh");
  nsrsbh_ = FlowValue("nsrsbh");
  item_ = FlowValue("item");
  info_.Caption = "设置申报密码";
  info_.NextCaption = "确定";
  lblNsrsbh->SetCaption(nsrsbh_);
  lblNsrmc->SetCaption(FlowValue("nsrmc"));
  UsePrompts("请输入申报密码", "请再次输入申报密码");
}

void TfrmSetPwd::Next() {
  const std::string password = AcceptedNewPassword("请输入申报密码。");
  // Empty means that no password was accepted, so the page stays open.
  if (password.empty()) return;
  auto service = common::GetIKjywrService();
  std::string error;
  bool set = false;
  {
    common::TWaitHint wait("请稍候");
    set = service->setSbmm(djxh_, nsrsbh_, password, error);
  }
  if (!set) return common::Inform(error);
  // Storing waits for the accepted password, so a refused one adds no company.
  if (!TAddCompanyHelper::SaveCompany(item_)) return common::Inform("添加企业失败");
  {
    common::TWaitHint wait("单位信息更新中");
    service->syncCompanyInfo(djxh_, nsrsbh_, error);  // the company is stored: a failed refresh changes nothing
  }
  // The result must be in the flow's data before Finish ends it.
  container_->GetDataVO()->SetString(kModalResultKey, "1");
  container_->Finish();
  Close();
}

}  // namespace ostrane
