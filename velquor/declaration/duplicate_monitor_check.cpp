// The duplicate-declaration monitor: the manager looks for employees of the tax-generated items already
// declared for the same period; the user sees them and decides. On by default: only "N" switches it off.

#include <string>
#include <vector>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "rtl/strings.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/frm_sbfcfsb_sjck.h"
#include "velquor/declaration/hdsbbbtx_switches.h"
#include "velquor/declaration/hdsbbbtx_view.h"
#include "velquor/declaration/row_names.h"
#include "velquor/declaration/top_splash.h"

namespace velquor {

namespace {

constexpr int kPollsPerRound = 60;
constexpr uint32_t kPollWait = 2000;
constexpr char kSplashText[] = "重复申报监控";

// The task keys of each group's items up to its first item that is not tax-generated.
std::vector<std::string> MonitoredKeys(const host::RcsbMxGroups& groups) {
  std::vector<std::string> keys;
  for (const auto& group : groups) {
    for (int32_t i = 0; group != nullptr && i < group->GetCount(); ++i) {
      rtl::ComPtr<host::IRcsbMx> item = group->GetItem(i);
      if (item == nullptr || ItemText(*item, &host::IRcsbMx::GetSjly) != "01") break;
      keys.push_back(ItemText(*item, &host::IRcsbMx::GetTaskKey));
    }
  }
  return keys;
}

void WarnManagerError(host::IHdsbMgr& manager) {
  std::string error;
  manager.GetErrorText(error);
  WarnUser(error);
}

}  // namespace

bool TfrmHdsbbbtx::CheckSbfcfsb(const host::RcsbMxGroups& groups) {
  if (rtl::SameText(SystemValue("ENABLE_DWSBFCFSBJK", ""), "N")) return true;
  const std::vector<std::string> keys = MonitoredKeys(groups);
  if (keys.empty()) return true;
  rtl::ComPtr<host::IHdsbMgr> manager = common::GetIHdsbMgr();
  std::string taskId;
  if (!manager->StartCfsbJk(keys, taskId, 0)) {
    WarnManagerError(*manager);
    return false;
  }
  ShowTopSplash(kSplashText);
  for (;;) {
    for (int poll = 0; poll < kPollsPerRound; ++poll) {
      nlohmann::json duplicates = nlohmann::json::array();
      const int32_t state = manager->PollCfsbJk(taskId, duplicates);
      if (state == -1) {
        HideTopSplash();
        WarnManagerError(*manager);
        return false;
      }
      if (state == 0) {
        HideTopSplash();
        return ShowSbfcfsbSjck(duplicates);
      }
      common::TCommonUtils::Delay(kPollWait);
    }
    HideTopSplash();
    if (!AskUser("重复申报监控超时，是否继续等待?")) return true;
    ShowTopSplash(kSplashText);
  }
}

}  // namespace velquor
