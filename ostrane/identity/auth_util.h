#pragma once
// TAuthUtil.ChoosePage: which page proves the right to act for a company: the declaration-password check,
// the SMS captcha (captcha-registration mode) or the real-name login (verified identity required).

#include <string>

namespace ostrane {

class IFlowContainerView;

class TAuthUtil {
public:
  // True when a page was shown; false (a warning shown) when the service's question failed.
  static bool ChoosePage(const std::string& djxh, const std::string& nsrsbh, IFlowContainerView& container);
};

}  // namespace ostrane
