#pragma once
// The stand-in's entries for the demo and tests, exported from the library beside GetMutiProcCefInf and
// looked up by name. They act as the page would; browser is an object CreateBrowser returned, or null for
// the browser made last of those alive. Both run on the main thread and return once the handler has had
// every event they raise.
//
//   DispatchPageCall: the page calls the host (kind 10 waits for the return text, kind 9 is answered
//     through the replier, other kinds are events); answer receives the return text, or for kind 9 the
//     reply. False when there is no such browser or it has no window to deliver on.
//   DispatchPageNavigation: the page goes to url, by a link (redirect false: the before-navigate handler
//     is asked) or by the server's redirect (redirect true: it is not). navigated receives whether the
//     page is now at url.

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/interface.h"

namespace zolvane {

inline constexpr char kDispatchPageCallEntry[] = "DispatchPageCall";
inline constexpr char kDispatchPageNavigationEntry[] = "DispatchPageNavigation";

using TDispatchPageCall = bool (*)(rtl::IInterface* browser, int32_t kind, const std::string& name,
                                   const std::vector<std::string>& arguments, std::string& answer);
using TDispatchPageNavigation = bool (*)(rtl::IInterface* browser, const std::string& url, bool redirect,
                                         bool& navigated);

}  // namespace zolvane
