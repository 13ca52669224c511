/*
 * Hides the hint in the handler before rethrowing and again on the normal path, through the one
 * platform reference taken at the start.
 */
#include "common/network_settings.h"

#include "common/service_accessors.h"
#include "host/platform_manager_intf.h"

namespace common {

void OpenNetworkSettings() {
  auto platform = GetIPlatformManager();
  try {
    platform->ShowNetworkSettings();
  } catch (...) {
    platform->HideWaitHint();
    throw;
  }
  platform->HideWaitHint();
}

}  // namespace common
