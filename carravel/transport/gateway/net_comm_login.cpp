/*
 * Sorts gateway error codes into expired login and everything else. An expired login triggers the
 * message, the closing of connections and the notice to the host, in that order; false then tells
 * the caller to stop handling the answer.
 */
#include "carravel/transport/gateway/net_comm_login.h"

#include "common/host_window.h"
#include "common/service_accessors.h"
#include "host/platform_manager_intf.h"
#include "host/ui_service_intf.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

// The second "=" is the full-width one: the host's text.
constexpr char kCloseDatabasesText[] = "NeedHint=0;CloseALLDB＝1";

}  // namespace

bool CheckLoginExpired(const std::string& errorCode) {
  if (!rtl::SameText(errorCode, "19008") && !rtl::SameText(errorCode, "19009")) return true;
  common::GetIUIService()->ShowInfo("登录过期，请重新登录！", 0);
  common::GetIPlatformManager()->CloseConnections();
  common::SendCopyDataToMainFrame(common::kMainFrameCommandId, kCloseDatabasesText);
  return false;
}

}  // namespace carravel
