#pragma once
// The order of database versions: dotted parts compared one by one, numbers as numbers (1.10 comes after
// 1.9), other parts as text without regard to case; a version that runs out of parts first is the lower.

#include <string_view>

namespace pellidor {

// Below, equal to or above 0 as a is before, the same as or after b.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace pellidor
