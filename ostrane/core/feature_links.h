#pragma once
// What a feature of Ostrane reaches of another. The plug-in's root fills every entry when the plug-in loads,
// binding it to the feature that owns it, so that the features stay siblings over the base and none includes
// another. A test may put its own in an entry and restore the entry afterwards.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vcl/kernel/component.h"

namespace ostrane {

class IAssociationLinks;
class ICompanyAccountQueries;
class ICompanyLoginAction;
class IFlowContainerView;
class ILoginAction;
class IRegisterCompanyAction;

// Pages a container registers, each under its id.
using PageList = std::vector<std::pair<std::string, const vcl::TComponentClass*>>;

struct FeatureLinks {
  // The steps start-up hands over to (startup_actions.h).
  ILoginAction* loginAction = nullptr;
  ICompanyLoginAction* companyLoginAction = nullptr;
  IRegisterCompanyAction* registerCompanyAction = nullptr;
  ICompanyAccountQueries* companyAccountQueries = nullptr;
  // The association registration's forms and flow that the company views open (association_links.h).
  IAssociationLinks* associationLinks = nullptr;
  // Which identity page a registration flow shows for a chosen company (TAuthUtil.ChoosePage); true when a
  // page was shown.
  std::function<bool(const std::string& djxh, const std::string& nsrsbh, IFlowContainerView& container)>
      chooseIdentityPage;
  // The set-up feature's consultation window, which the company manager's views open: the consultation of
  // the company in the edition (employer when employerEdition), as the window's "navigationId", unit
  // name, unit id, position and version (channel) values.
  std::function<void(bool employerEdition, const std::string& kind, const std::string& companyName,
                     const std::string& nsrsbh, const std::string& title, const std::string& channel)>
      openConsultation;
  // Closes the consultation window when it is open.
  std::function<void()> closeConsultation;
  // The login container's pages in their order: password, real-name, both QR-code and binding.
  PageList loginPages;
  // The registration container's pages before its first page is chosen ("ostrane_add_company",
  // "ostrane_check_pwd", "ostrane_modify_pwd", "ostrane_glqr", "ostrane_realname_login",
  // "ostrane_qrcode_login_sh", "ostrane_bind_login", "ostrane_check_captcha"), and after it
  // ("ostrane_BSRYXXCJ", "ostrane_captcha", "ostrane_set_pwd", "ostrane_yrdwcbjfxxgl",
  // "ostrane_cjdwcbjfxxgl", "ostrane_qrdw").
  PageList firstRegisterPages;
  PageList laterRegisterPages;
  // The features' forms that Ostrane's layouts are read with besides the kit's (form_classes.h).
  std::vector<const vcl::TComponentClass*> formClasses;
};

// The plug-in's entries.
FeatureLinks& Links();

}  // namespace ostrane
