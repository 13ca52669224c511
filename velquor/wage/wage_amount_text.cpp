#include "velquor/wage/wage_amount_text.h"

#include "rtl/format.h"

namespace velquor {

std::string OldWageText(double amount) { return amount == kNoWage ? "--" : rtl::Format("%.2n", {amount}); }

std::string NewWageText(double amount) { return amount == kNoWage ? "" : rtl::Format("%.2n", {amount}); }

}  // namespace velquor
