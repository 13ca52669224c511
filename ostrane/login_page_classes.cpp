#include "ostrane/core/login_page_classes.h"

#include "ostrane/core/flow_view.h"
#include "ostrane/identity/frm_bind.h"
#include "ostrane/identity/frm_qrcode_login.h"
#include "ostrane/identity/frm_qrcode_login_sh.h"
#include "ostrane/identity/frm_realname_login.h"
#include "ostrane/login/frm_pwd_login.h"

namespace ostrane {

void RegisterLoginPages(IContainerView& container) {
  container.RegisterPage(kPwdLoginPage, &TfrmPwdLogin::StaticClass());
  container.RegisterPage(kRealnameLoginPage, &TfrmRealnameLogin::StaticClass());
  container.RegisterPage(kQRCodeLoginPage, &TfrmQRCodeLogin::StaticClass());
  container.RegisterPage(kQRCodeLoginShPage, &TfrmQRCodeLogin_SH::StaticClass());
  container.RegisterPage(kBindLoginPage, &TfrmBind::StaticClass());
}

}  // namespace ostrane
