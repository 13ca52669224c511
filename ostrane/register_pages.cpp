/*
 * Ties page keys to the form classes that stand behind them, in two fixed tables handed out by
 * reference. A page is later asked for by its key, as the staff page does with kCheckPwdPage, so a
 * page needs an entry here to be found that way.
 */
#include "ostrane/core/register_pages.h"

#include "ostrane/association/contribution/cjdwcbjfxxgl_page.h"
#include "ostrane/association/contribution/yrdwcbjfxxgl_page.h"
#include "ostrane/company/confirm/glgxqr_page.h"
#include "ostrane/company/confirm/qrdw_page.h"
#include "ostrane/company/add_company_page.h"
#include "ostrane/identity/bind_page.h"
#include "ostrane/identity/captcha_page.h"
#include "ostrane/identity/check_captcha_page.h"
#include "ostrane/identity/check_pwd_page.h"
#include "ostrane/identity/modify_pwd_page.h"
#include "ostrane/identity/qrcode_login_sh_page.h"
#include "ostrane/identity/realname_login_page.h"
#include "ostrane/identity/set_pwd_page.h"
#include "ostrane/core/login_page_classes.h"
#include "ostrane/core/staff_collection.h"
#include "ostrane/staff/bsry_xxcj_page.h"

namespace ostrane {

// The table is built on the first call and then kept. Its entries point to class objects that are
// themselves function-local statics, so the pointers stay valid.
const PageList& FirstRegisterPages() {
  static const PageList pages{
      {kAddCompanyPage, &TfrmAddCompany::StaticClass()},
      {kCheckPwdPage, &TfrmCheckPwd::StaticClass()},
      {kModifyPwdPage, &TfrmModifyPwd::StaticClass()},
      {kGlqrPage, &TfrmGlgxqr::StaticClass()},
      {kRealnameLoginPage, &TfrmRealnameLogin::StaticClass()},
      {kQRCodeLoginShPage, &TfrmQRCodeLogin_SH::StaticClass()},
      {kBindLoginPage, &TfrmBind::StaticClass()},
      {kCheckCaptchaPage, &TfrmCheckCaptcha::StaticClass()},
  };
  return pages;
}

// Holds none of the keys of the first table; a new page belongs in one of the two, not both.
const PageList& LaterRegisterPages() {
  static const PageList pages = {
      {kStaffCollectionPage, &TfrmBsryXxcj::StaticClass()},
      {kCaptchaPage, &TfrmCaptcha::StaticClass()},
      {kSetPwdPage, &TfrmSetPwd::StaticClass()},
      {kYrdwcbjfxxglPage, &TfrmYrdwcbjfxxgl::StaticClass()},
      {kCjdwcbjfxxglPage, &TfrmCjdwcbjfxxgl::StaticClass()},
      {kQrdwPage, &TfrmQrdw::StaticClass()},
  };
  return pages;
}

}  // namespace ostrane
