#pragma once
// Which identity page a registration flow shows for a chosen company: TAuthUtil.ChoosePage, unless a test
// installs its own choice with SetIdentityPageChooser (an empty function restores the default).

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
