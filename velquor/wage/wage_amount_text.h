#pragma once
// How the wage views show amounts: "%.2n" (thousands separators, two decimals); -1 is no amount, shown
// as "--" for a former wage and as an empty cell for a new one.

#include <cstdint>
#include <string>

namespace velquor {

inline constexpr double kNoWage = -1;

std::string OldWageText(double amount);
std::string NewWageText(double amount);
// NewWageText of the amounts met one after another, the last one's text kept: a person's types mostly
// share one wage, so a grid page formats it once a person.
class NewWageTexts {
public:
  // Valid until the next call.
  const std::string& Of(double amount);

private:
  bool any_ = false;
  uint64_t bits_ = 0;  // of the amount last formatted: -0.0 and NaN are kept apart from their look-alikes
  std::string text_;
};
// "%.2n" of a fixed-point amount (ten-thousandths, half away from zero); "" for a negative one (none).
std::string ScaledWageText(int64_t scaled);

// A typed wage field's text (blanks and "," ignored): on entering plain ("%.2f"), on leaving with
// separators ("%.2n"); anything that is no amount is emptied.
std::string WageFieldEnteredText(const std::string& text);
std::string WageFieldLeftText(const std::string& text);

}  // namespace velquor
