#include "velquor/wage/wage_amount_text.h"

#include "common/common_utils.h"
#include "rtl/format.h"
#include "rtl/strings.h"

namespace velquor {

std::string OldWageText(double amount) { return amount == kNoWage ? "--" : rtl::Format("%.2n", {amount}); }

std::string NewWageText(double amount) { return amount == kNoWage ? "" : rtl::Format("%.2n", {amount}); }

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
  return ReadAmount(text, amount) ? rtl::Format("%.2n", {amount}) : "";
}

}  // namespace velquor
