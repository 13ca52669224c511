#include "ostrane/company/register_pages.h"

#include "ostrane/identity/frm_bind.h"
#include "ostrane/identity/frm_qrcode_login_sh.h"
#include "ostrane/identity/frm_realname_login.h"
#include "ostrane/login/login_page_classes.h"

namespace ostrane {

const PageList& FirstRegisterPages() {
  static const PageList pages{
      {kRealnamePage, &TfrmRealnameLogin::StaticClass()},
      {kQRCodeLoginShPage, &TfrmQRCodeLogin_SH::StaticClass()},
      {kBindLoginPage, &TfrmBind::StaticClass()},
  };
  return pages;
}

const PageList& LaterRegisterPages() {
  static const PageList pages;
  return pages;
}

}  // namespace ostrane
