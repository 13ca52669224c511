#pragma once
// How the wage views show amounts: "%.2n" (thousands separators, two decimals); -1 is no amount, shown
// as "--" for a former wage and as an empty cell for a new one.

#include <string>

namespace velquor {

inline constexpr double kNoWage = -1;

std::string OldWageText(double amount);
std::string NewWageText(double amount);

// A typed wage field's text (blanks and "," ignored): on entering plain ("%.2f"), on leaving with
// separators ("%.2n"); anything that is no amount is emptied.
std::string WageFieldEnteredText(const std::string& text);
std::string WageFieldLeftText(const std::string& text);

}  // namespace velquor
