/*
 * Converts contribution wages between text and double, with kWageNotGiven for an absent wage both
 * ways, so a text of "-1" reads as not given and shows as empty.
 */
#include "velquor/employee/wage_text.h"

#include "common/amount_text.h"
#include "rtl/number_text.h"

namespace velquor {

double ReadWage(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c != ',') digits += c;
  }
  double wage = 0;
  if (digits.empty() || !rtl::TryStrToFloat(digits, wage)) return kWageNotGiven;
  return wage;
}

std::string WageText(double wage) {
  return wage == kWageNotGiven ? std::string() : common::GroupedAmountText(wage);
}

}  // namespace velquor
