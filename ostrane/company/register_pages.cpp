/*
 * Pairs page ids with form classes in two lists. Each list is built on its first request and kept
 * for the program's life, so the returned references stay valid.
 */
#include "ostrane/company/register_pages.h"

#include "ostrane/identity/frm_check_pwd.h"
#include "ostrane/identity/frm_modify_pwd.h"
#include "ostrane/identity/frm_set_pwd.h"
#include "ostrane/identity/identity_pages.h"

namespace ostrane {

const PageList& FirstRegisterPages() {
  static const PageList pages = {
      {kCheckPwdPage, &TfrmCheckPwd::StaticClass()},
      {kModifyPwdPage, &TfrmModifyPwd::StaticClass()},
  };
  return pages;
}

const PageList& LaterRegisterPages() {
  static const PageList pages = {
      {kSetPwdPage, &TfrmSetPwd::StaticClass()},
  };
  return pages;
}

}  // namespace ostrane
