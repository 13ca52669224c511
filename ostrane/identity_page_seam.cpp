/*
 * Routes the choice of the identity page to an installed chooser, or to TAuthUtil while none is
 * installed.
 */
#include "ostrane/core/identity_page_seam.h"

#include "ostrane/identity/auth_util.h"

namespace ostrane {

namespace {

IdentityPageChooser& Installed() {
  static IdentityPageChooser chooser;
  return chooser;
}

}  // namespace

bool ChooseIdentityPage(const std::string& djxh, const std::string& nsrsbh, IFlowContainerView& container) {
  if (Installed()) return Installed()(djxh, nsrsbh, container);
  return TAuthUtil::ChoosePage(djxh, nsrsbh, container);
}

// Replaces the earlier chooser; an empty one brings the TAuthUtil route back.
void SetIdentityPageChooser(IdentityPageChooser chooser) { Installed() = std::move(chooser); }

}  // namespace ostrane
