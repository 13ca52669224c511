/*
 * Registers the password login's class, not an instance, with a container under the key
 * kPwdLoginPage.
 */
#include "ostrane/startup/login_page_classes.h"

#include "ostrane/startup/flow_view.h"
#include "ostrane/startup/frm_pwd_login.h"

namespace ostrane {

void RegisterLoginPages(IContainerView& container) {
  container.RegisterPage(kPwdLoginPage, &TfrmPwdLogin::StaticClass());
}

}  // namespace ostrane
