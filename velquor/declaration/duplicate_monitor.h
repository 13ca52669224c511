#pragma once
// The duplicate-declaration monitor's wait: the manager looks for employees of the given items already
// declared for the same period, polled every two seconds behind the splash, sixty polls before the user
// is asked whether to wait longer; the duplicates found are shown for the user to decide.

#include <cstdint>
#include <string>
#include <vector>

namespace velquor {

// False when the monitor fails or the user stops at the duplicates; True when refused to wait longer.
bool MonitorDuplicates(const std::vector<std::string>& itemKeys, int32_t kind);

}  // namespace velquor
