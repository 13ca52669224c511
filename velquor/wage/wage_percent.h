#pragma once
// A wage changed by a percentage, in 64-bit fixed point (no text round trip): wage × percent / 100,
// rounded half away from zero to cents.

#include <optional>

namespace velquor {

// Empty when either value is outside the currency range or the result is.
std::optional<double> WageByPercent(double wage, double percent);

}  // namespace velquor
