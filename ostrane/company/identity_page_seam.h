#pragma once
// Which identity page a registration flow shows for a chosen company (the authentication choice of the
// login pages). Until that choice is built here, the password check "ostrane_check_pwd" is shown when a
// class is filed for it, else the SMS page "ostrane_check_captcha". The choice can be installed with
// SetIdentityPageChooser (an empty function restores the default).

#include <functional>
#include <string>

namespace ostrane {

class IFlowContainerView;

// True when a page was shown.
using IdentityPageChooser =
    std::function<bool(const std::string& djxh, const std::string& nsrsbh, IFlowContainerView& container)>;

bool ChooseIdentityPage(const std::string& djxh, const std::string& nsrsbh, IFlowContainerView& container);
void SetIdentityPageChooser(IdentityPageChooser chooser);

}  // namespace ostrane
