/*
 * Registers the login page classes with a container under their ids, so that ShowPage can later
 * name a page by id alone. Register before showing: in the login container an id it does not know
 * leaves the current page in place.
 */
#include "ostrane/core/login_page_classes.h"

#include "ostrane/core/flow_view.h"
#include "ostrane/identity/bind_page.h"
#include "ostrane/identity/qrcode_login_form.h"
#include "ostrane/identity/qrcode_login_sh_page.h"
#include "ostrane/identity/realname_login_page.h"
#include "ostrane/login/pwd_login_form.h"

namespace ostrane {

void RegisterLoginPages(IContainerView& container) {
  container.RegisterPage(kPwdLoginPage, &TfrmPwdLogin::StaticClass());
  container.RegisterPage(kRealnameLoginPage, &TfrmRealnameLogin::StaticClass());
  container.RegisterPage(kQRCodeLoginPage, &TfrmQRCodeLogin::StaticClass());
  container.RegisterPage(kQRCodeLoginShPage, &TfrmQRCodeLogin_SH::StaticClass());
  container.RegisterPage(kBindLoginPage, &TfrmBind::StaticClass());
}

}  // namespace ostrane
