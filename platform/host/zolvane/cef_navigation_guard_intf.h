#pragma once
// A browser object of the manager also answers QueryInterface for ICefNavigationGuard: its handler is asked
// before every navigation (a Navigate call, a link or a script of the page) and may cancel it, as a web
// browser control's OnBeforeNavigate2 does. A redirect sent by the server does not ask it.

#include <functional>
#include <string>

#include "rtl/interface.h"

namespace zolvane {

// url: where the browser is about to go; set cancel to keep the page where it is.
using TCefBeforeNavigate = std::function<void(const std::string& url, bool& cancel)>;

struct ICefNavigationGuard : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3B9F0D62-71A4-4C8E-B05D-8E2A46C1F793}");

  // An empty handler lets every navigation through.
  virtual void SetOnBeforeNavigate(TCefBeforeNavigate handler) = 0;  // 4
};

}  // namespace zolvane
