#pragma once
// How deep a company's group tree goes: levels 0 to MaxGroupLevel.

#include <string>

namespace velquor {

inline constexpr int kDefaultMaxGroupLevel = 2;
inline constexpr int kFiveLevelMaxGroupLevel = 4;

// Five levels only for the application "M8" in area "4403" (case ignored).
bool IsFiveLevelGroups(const std::string& appCode, const std::string& areaCode);
// The same for the running application, as the platform manager reports it.
bool RunningWithFiveLevelGroups();
int MaxGroupLevelOfRunningApp();

}  // namespace velquor
