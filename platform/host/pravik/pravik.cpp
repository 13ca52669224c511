// Pravik, the host's view centre. DKDJViewCenter answers the window of a new business view: it takes the
// menu code out of a function code ("M7300-01-04-01-00" -> "01-04-01-00"; a menu code passes unchanged)
// and asks the business-views plug-in, the first loaded plug-in that exports InternalViewCenter, for the
// view. No such plug-in, no view for the code, an answer that is no window or a failure: kNoView.

#include <exception>
#include <string>

#include "host/host_state.h"
#include "host/plugin_protocol.h"
#include "host/view_protocol.h"
#include "win/window.h"

namespace {

// A function code has "300-" after the application code's two characters.
std::string MenuCodeOf(const std::string& code) {
  if (code.size() > 6 && code.compare(2, 4, "300-") == 0) return code.substr(6);
  return code;
}

}  // namespace

extern "C" M7_EXPORT win::HWND DKDJViewCenter(intptr_t /*handle*/, const char* code, const char* params) {
  try {
    std::string menuCode = MenuCodeOf(code != nullptr ? code : "");
    if (menuCode.empty()) return host::kNoView;
    auto internalViewCenter = reinterpret_cast<host::InternalViewCenterProc>(
        host::HostState::Instance().FindPluginExport(host::kInternalViewCenterExport));
    if (internalViewCenter == nullptr) return host::kNoView;
    auto view = static_cast<win::HWND>(internalViewCenter(nullptr, menuCode.c_str(), params != nullptr ? params : ""));
    return view != host::kNoView && win::IsWindow(view) ? view : host::kNoView;
  } catch (const std::exception&) {
    return host::kNoView;
  }
}
