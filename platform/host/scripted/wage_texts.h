#pragma once
// The wage stand-ins' reading of typed amounts and months.

#include <string>

namespace host {

// A wage as typed: blanks around it and "," separators pass; digits with at most two decimals, within
// the currency range. False (amount -1) for anything else, "nan" and "inf" included.
bool ParseWageText(const std::string& text, double& amount);
// "yyyy-mm" with a month 01 to 12.
bool IsMonthText(const std::string& text);
// A month column's cell: a date cell (read as "yyyy-mm-dd", with " hh:nn:ss" when it has a time) is its
// month "yyyy-mm"; any other text stays as typed.
std::string MonthOfCell(const std::string& text);

}  // namespace host
