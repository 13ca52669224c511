#pragma once
// Today's date for the calendar and the date edit: the current day count without its time of day.

#include <cmath>

#include "rtl/clock.h"

namespace controls {

inline double Today() { return std::floor(rtl::Now()); }

}  // namespace controls
