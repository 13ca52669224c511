#pragma once
// The texts of a download's speed and remaining time as the progress handler shows them.

#include <cstdint>
#include <string>

namespace ostrane::appsetup {

// "--" when negative; else "%.2f" and the unit B, KB, MB, GB, TB or PB, dividing by 1024 while above 1024.
std::string FormatSpeedText(int64_t bytesPerSecond);
// "--:--:--" when negative; "大于999天..." beyond 999 days; "<d>天 " from one day on; else "hh:nn:ss".
std::string FormatRemainTimeText(int64_t milliseconds);

}  // namespace ostrane::appsetup
