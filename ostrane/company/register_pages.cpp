#include "ostrane/company/register_pages.h"

#include "ostrane/identity/frm_realname_login.h"

namespace ostrane {

const PageList& FirstRegisterPages() {
  static const PageList pages{
      {kRealnamePage, &TfrmRealnameLogin::StaticClass()},
  };
  return pages;
}

const PageList& LaterRegisterPages() {
  static const PageList pages;
  return pages;
}

}  // namespace ostrane
