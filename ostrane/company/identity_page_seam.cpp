/*
 * Hands the choice of the identity page to an installed function, or picks between two fixed pages
 * when none is set.
 */
#include "ostrane/company/identity_page_seam.h"

#include "ostrane/company/register_pages.h"
#include "ostrane/flow/flow_view.h"

namespace ostrane {

namespace {

IdentityPageChooser& Installed() {
  // Created on first use, so a chooser can be installed even while other static objects are being
  // initialized.
  static IdentityPageChooser chooser;
  return chooser;
}

bool DefaultChoice(IFlowContainerView& container) {
  container.ShowPage(FindPageClass(kCheckPwdPage) != nullptr ? kCheckPwdPage : kCheckCaptchaPage);
  return true;
}

}  // namespace

bool ChooseIdentityPage(const std::string& djxh, const std::string& nsrsbh, IFlowContainerView& container) {
  if (Installed()) return Installed()(djxh, nsrsbh, container);
  return DefaultChoice(container);
}

void SetIdentityPageChooser(IdentityPageChooser chooser) { Installed() = std::move(chooser); }

}  // namespace ostrane
