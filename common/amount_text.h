#pragma once
// Money amounts as the views read and print them: two decimals, "," between groups of three digits.

#include <string>
#include <string_view>

#include "common/currency.h"

namespace common {

// x rounded to `decimals` places (0..15), half away from zero on the shortest decimal digits of x, so that
// 1.005 gives 1.01 and -2.675 gives -2.68 as a clerk reads them. NaN and infinities come back unchanged.
double RoundHalfAwayFromZero(double x, int decimals);

// True when a and b differ by less than 1e-7.
bool SameFloat(double a, double b);

// The trimmed text without its ","s, read as a number and rounded to two decimals. False (and 0) for an
// empty text, one that is no number, or one outside the currency range.
bool TryStrToAmount(std::string_view text, Currency& amount);

// Two decimals with "," between groups of three integer digits: 1234567.891 gives "1,234,567.89".
std::string FormatAmount(double x);

// The amount of the text as FormatAmount prints it, "" when TryStrToAmount refuses it.
std::string FormatAmountText(std::string_view text);

}  // namespace common
