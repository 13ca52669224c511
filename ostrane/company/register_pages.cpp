#include "ostrane/company/register_pages.h"

namespace ostrane {

const PageList& FirstRegisterPages() {
  static const PageList pages;
  return pages;
}

const PageList& LaterRegisterPages() {
  static const PageList pages;
  return pages;
}

}  // namespace ostrane
