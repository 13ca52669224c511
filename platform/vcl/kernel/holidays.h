#pragma once
// Names of the holidays of a day, as the Quillon package's lunar-calendar routines give them (Chinese, from
// the lunar-date library's table): the holidays of the Gregorian calendar (fixed days and "n-th weekday
// of a month" days) and those of the Chinese lunar calendar. Several names are joined by a space; a day
// without one, or outside the years the library knows (1900 to 2100), gives "". Thread-safe.

#include <string>

namespace vcl {

std::string HolidayName(double date);
std::string LunarHolidayName(double date);

}  // namespace vcl
