#include "ostrane/core/register_pages.h"

#include "ostrane/association/contribution/frm_cjdwcbjfxxgl.h"
#include "ostrane/association/contribution/frm_yrdwcbjfxxgl.h"
#include "ostrane/company/confirm/frm_glgxqr.h"
#include "ostrane/company/confirm/frm_qrdw.h"
#include "ostrane/company/frm_add_company.h"
#include "ostrane/identity/frm_bind.h"
#include "ostrane/identity/frm_captcha.h"
#include "ostrane/identity/frm_check_captcha.h"
#include "ostrane/identity/frm_check_pwd.h"
#include "ostrane/identity/frm_modify_pwd.h"
#include "ostrane/identity/frm_qrcode_login_sh.h"
#include "ostrane/identity/frm_realname_login.h"
#include "ostrane/identity/frm_set_pwd.h"
#include "ostrane/core/login_page_classes.h"
#include "ostrane/core/staff_collection.h"
#include "ostrane/staff/frm_bsry_xxcj.h"

namespace ostrane {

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
