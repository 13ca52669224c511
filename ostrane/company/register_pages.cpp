#include "ostrane/company/register_pages.h"

#include "ostrane/company/frm_add_company.h"
#include "ostrane/identity/frm_captcha.h"
#include "ostrane/identity/frm_check_captcha.h"

namespace ostrane {

const PageList& FirstRegisterPages() {
  static const PageList pages = {
      {kAddCompanyPage, &TfrmAddCompany::StaticClass()},
      {kCheckCaptchaPage, &TfrmCheckCaptcha::StaticClass()},
  };
  return pages;
}

const PageList& LaterRegisterPages() {
  static const PageList pages = {
      {kCaptchaPage, &TfrmCaptcha::StaticClass()},
  };
  return pages;
}

}  // namespace ostrane
