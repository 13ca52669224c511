#pragma once
// Year-month texts of the declaration periods ("2023-01") and year texts.

#include <string>
#include <string_view>

namespace common {

// Exactly 7 characters: four that read as an integer, "-", two that read as an integer. The month's range
// is not checked.
bool IsYearMonth(std::string_view text);

// "202301" gives "2023-01"; "" stays "".
std::string YyyymmToYearMonth(std::string_view yyyymm);

// The year moved by offset; a text that is no number counts as the current year (on the rtl clock).
std::string ShiftYear(std::string_view year, int offset);

}  // namespace common
