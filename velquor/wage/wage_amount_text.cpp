#include "velquor/wage/wage_amount_text.h"

#include "common/common_utils.h"
#include "rtl/format.h"
#include "rtl/strings.h"

namespace velquor {

// "%.2n" without reading the directive: a page writes one of these for every wage cell.
std::string OldWageText(double amount) { return amount == kNoWage ? "--" : rtl::FormatThousands(amount, 2); }

std::string NewWageText(double amount) { return amount == kNoWage ? "" : rtl::FormatThousands(amount, 2); }

namespace {

bool ReadAmount(const std::string& text, double& amount) {
  common::Currency value;
  if (!common::TCommonUtils::TryStrToAmount(rtl::StringReplace(rtl::Trim(text), ",", "", rtl::ReplaceAll), value)) {
    return false;
  }
  amount = value.ToDouble();
  return true;
}

}  // namespace

std::string WageFieldEnteredText(const std::string& text) {
  double amount = 0;
  return ReadAmount(text, amount) ? rtl::Format("%.2f", {amount}) : "";
}

std::string WageFieldLeftText(const std::string& text) {
  double amount = 0;
  return ReadAmount(text, amount) ? rtl::FormatThousands(amount, 2) : "";
}

}  // namespace velquor
