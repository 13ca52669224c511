#include "velquor/employee/wage_text.h"

#include "common/common_utils.h"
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
  return wage == kWageNotGiven ? std::string() : common::TCommonUtils::FormatAmount(wage);
}

}  // namespace velquor
