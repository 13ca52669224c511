#pragma once
// Contribution wages as texts: -1 stands for a wage not given.

#include <string>
#include <string_view>

namespace velquor {

inline constexpr double kWageNotGiven = -1;

// Every "," removed, the rest read as a number; empty or unreadable text gives kWageNotGiven.
double ReadWage(std::string_view text);
// Two decimals with thousands separators; "" for kWageNotGiven only.
std::string WageText(double wage);

}  // namespace velquor
