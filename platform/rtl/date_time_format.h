#pragma once
// FormatDateTime and the XxxToStr shorthands, with the original's format letters (case-insensitive):
//   c       short date, then a blank and the long time unless the time is exactly midnight
//   d dd    day (1, 01); ddd dddd short/long day name; ddddd short date; dddddd long date
//   m mm    month (1, 01), or the minute right after an h/hh; mmm mmmm short/long month name
//   yy yyyy two-digit (also "y") and four-digit year
//   h hh    hour (24-hour unless am/pm, a/p or ampm follows); n nn minute; s ss second
//   z zzz   millisecond (no padding, 3 digits); t tt short/long time
//   am/pm a/p   12-hour clock, written in the case given; ampm  the settings' AM/PM strings
//   /  :    the date and time separators; '...' "..." literal text; anything else is copied as is.
// An empty format means "c".

#include <string>

#include "rtl/date_time.h"
#include "rtl/format_settings.h"

namespace rtl {

std::string FormatDateTime(const std::string& format, TDateTime value,
                           const FormatSettings& settings = DefaultFormatSettings());

std::string DateToStr(TDateTime value, const FormatSettings& settings = DefaultFormatSettings());
std::string TimeToStr(TDateTime value, const FormatSettings& settings = DefaultFormatSettings());
std::string DateTimeToStr(TDateTime value, const FormatSettings& settings = DefaultFormatSettings());

}  // namespace rtl
