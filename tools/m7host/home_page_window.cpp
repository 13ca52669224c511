/*
 * Reads the window handle shared as "homepage_handle" and returns it only if that window exists at
 * the time of the call; a missing value reads as 0 and throws like a destroyed window.
 */
#include "home_page_window.h"

#include "host/sys_param_intf.h"
#include "rtl/exception.h"
#include "win/window.h"

namespace m7host {

win::HWND PublishedHomePage(host::HostApplication& application, const std::string& who) {
  rtl::ComPtr<host::ISharedValues> shared;
  application.Services().sysParams->GetSharedValues(shared);
  const auto window = static_cast<win::HWND>(static_cast<uint32_t>(shared->GetInt("homepage_handle", 0)));
  if (window == 0 || !win::IsWindow(window)) throw rtl::Exception(who + ": no home page window");
  return window;
}

}  // namespace m7host
