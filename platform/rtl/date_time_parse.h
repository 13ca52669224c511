#pragma once
// Reading dates and times as the original did.
//   date: numbers separated by settings.dateSeparator only, in the order of the first of y, m, d in
//         settings.shortDateFormat (default year, month, day). Two numbers are month and day (day and
//         month for a day-first order) in the current year. A year of one or two digits falls in the
//         hundred years ending settings.twoDigitYearCenturyWindow years from now. "2026/01/05" under
//         "yyyy-MM-dd" and "20260105" are not dates.
//   time: h[:n[:s[<decimal separator>z]]] with an AM/PM marker (the settings' strings or "AM"/"PM", any
//         case) before or after; the millisecond field is read as a whole number of milliseconds.
//   date and time: a date, a blank and a time; a date alone; or a time alone (on day 0).
// Blanks may surround every number and separator. Bad text raises EConvertError
// "'text' is not a valid date" (time, date and time); Try... return false; ...Def return the default.

#include <string>

#include "rtl/date_time.h"
#include "rtl/format_settings.h"

namespace rtl {

bool TryStrToDate(const std::string& text, TDateTime& value, const FormatSettings& settings = DefaultFormatSettings());
TDateTime StrToDate(const std::string& text, const FormatSettings& settings = DefaultFormatSettings());
TDateTime StrToDateDef(const std::string& text, TDateTime defaultValue,
                       const FormatSettings& settings = DefaultFormatSettings());

bool TryStrToTime(const std::string& text, TDateTime& value, const FormatSettings& settings = DefaultFormatSettings());
TDateTime StrToTime(const std::string& text, const FormatSettings& settings = DefaultFormatSettings());
TDateTime StrToTimeDef(const std::string& text, TDateTime defaultValue,
                       const FormatSettings& settings = DefaultFormatSettings());

bool TryStrToDateTime(const std::string& text, TDateTime& value,
                      const FormatSettings& settings = DefaultFormatSettings());
TDateTime StrToDateTime(const std::string& text, const FormatSettings& settings = DefaultFormatSettings());
TDateTime StrToDateTimeDef(const std::string& text, TDateTime defaultValue,
                           const FormatSettings& settings = DefaultFormatSettings());

}  // namespace rtl
