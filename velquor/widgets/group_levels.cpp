/*
 * Picks the depth limit of the group tree from the application and area codes, read from the
 * platform manager on each call; both must match for the deeper limit.
 */
#include "velquor/widgets/group_levels.h"

#include "common/service_accessors.h"
#include "rtl/strings.h"

namespace velquor {

bool IsFiveLevelGroups(const std::string& appCode, const std::string& areaCode) {
  return rtl::SameText(appCode, "M8") && rtl::SameText(areaCode, "4403");
}

bool RunningWithFiveLevelGroups() {
  auto platform = common::GetIPlatformManager();
  std::string appCode, areaCode;
  platform->GetAppCode(appCode);
  platform->GetAreaCode(areaCode);
  return IsFiveLevelGroups(appCode, areaCode);
}

int MaxGroupLevelOfRunningApp() {
  return RunningWithFiveLevelGroups() ? kFiveLevelMaxGroupLevel : kDefaultMaxGroupLevel;
}

}  // namespace velquor
