#pragma once
// The date edit's reading of typed dates: the text is normalised to "y-m-d" (digits kept in order, other
// characters becoming separators) and parsed with "-" as separator; "2018.10.19" reads as 2018-10-19,
// and a month "2019/3" as 2019-03-01. Nothing here throws.

#include <string>

#include "controls/calendar_info.h"

namespace controls {

// Empty stays empty. Digits are kept; each other character becomes "-" while digits have been collected
// and fewer separators than the level's (days 2, months 1, years 0) were written; a month gets "-01", a
// year "-01-01" appended.
std::string NormaliseDateText(const std::string& text, TCalendarMode level);
// Parses "yyyy-mm-dd" with "-" (or separator) between the parts; false when it is no date.
bool ParseDashedDate(const std::string& text, double& date, char separator = '-');
// The first character of a display format that is none of the letters D, H, M, N, S, Y in either case;
// for a format made only of them, its last letter; '\0' for an empty format.
char DateFormatSeparator(const std::string& format);

}  // namespace controls
