#pragma once
// The one way amounts become text. Two decimals, rounded half away from zero on the value's shortest
// decimal digits (2.675 gives 2.68, as a clerk reads it), a minus sign only when the rounded value is not
// zero. Grouped texts put "," between groups of three integer digits ("1,234,567.89"); plain texts have no
// separators ("1234567.89"), for the fields, files and messages that show an amount that way. Beyond
// eighteen integer digits both give the general form ("1E20"), as the runtime's Format does.

#include <string>

#include "common/currency.h"

namespace common {

std::string GroupedAmountText(double amount);
std::string GroupedAmountText(Currency amount);

std::string PlainAmountText(double amount);
std::string PlainAmountText(Currency amount);

}  // namespace common
