/*
 * Starts the manager's monitoring task and polls it by its task id until it fails, finishes or the
 * user stops waiting. The splash is up only while polling runs.
 */
#include "velquor/declaration/duplicate_monitor.h"

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/sbfcfsb_sjck_dialog.h"
#include "velquor/declaration/manager_polling.h"
#include "velquor/widgets/top_splash.h"

namespace velquor {

namespace {

constexpr char kMonitorSplashText[] = "重复申报监控";

void WarnManagerError(host::IHdsbMgr& manager) {
  std::string error;
  manager.GetErrorText(error);
  common::Warn(error);
}

// Hides the splash however the waiting ends, also when the manager or the pause raises.
struct SplashHiddenAtExit {
  ~SplashHiddenAtExit() { HideTopSplash(); }
};

}  // namespace

bool MonitorDuplicates(const std::vector<std::string>& itemKeys, int32_t kind) {
  rtl::ComPtr<host::IHdsbMgr> manager = common::GetIHdsbMgr();
  std::string taskId;
  if (!manager->StartCfsbJk(itemKeys, taskId, kind)) {
    WarnManagerError(*manager);
    return false;
  }
  SplashHiddenAtExit hiddenAtExit;
  ShowTopSplash(kMonitorSplashText);
  for (;;) {
    for (int poll = 0; poll < kManagerPollsPerRound; ++poll) {
      // A new array for each poll, so nothing of an earlier answer can reach the dialog.
      nlohmann::json duplicates = nlohmann::json::array();
      const int32_t state = manager->PollCfsbJk(taskId, duplicates);
      if (state == -1) {
        HideTopSplash();
        WarnManagerError(*manager);
        return false;
      }
      if (state == 0) {
        // The guard would hide the splash only after the dialog had returned, so it is hidden here
        // first.
        HideTopSplash();
        return ShowSbfcfsbSjck(duplicates);
      }
      // A state other than -1 and 0 counts as still running and costs one poll of the round.
      common::TCommonUtils::Delay(kManagerPollPause);
    }
    HideTopSplash();
    if (!common::Ask("重复申报监控超时，是否继续等待?")) return true;
    ShowTopSplash(kMonitorSplashText);
  }
}

}  // namespace velquor
