#pragma once
// Months as the views show and compare them: "yyyy-mm".

#include <string>

#include "rtl/clock.h"
#include "rtl/date_time_format.h"

namespace velquor {

inline constexpr char kMonthTextFormat[] = "yyyy-mm";

// The current month, "yyyy-mm".
inline std::string ThisMonthText() { return rtl::FormatDateTime(kMonthTextFormat, rtl::Now()); }

}  // namespace velquor
