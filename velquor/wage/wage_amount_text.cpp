/*
 * Turns wage amounts into cell and field texts and reads typed texts back. The cell functions test
 * for the no-amount marker before formatting; the field functions share ReadAmount, which parses
 * through Currency, and give an empty text when that fails.
 */
#include "velquor/wage/wage_amount_text.h"

#include <bit>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "rtl/strings.h"

namespace velquor {

// "%.2n" without reading the directive: a page writes one of these for every wage cell.
std::string OldWageText(double amount) { return amount == kNoWage ? "--" : common::GroupedAmountText(amount); }

std::string NewWageText(double amount) { return amount == kNoWage ? "" : common::GroupedAmountText(amount); }

const std::string& NewWageTexts::Of(double amount) {
  const auto bits = std::bit_cast<uint64_t>(amount);
  // Bits are compared because NaN never equals itself and would be formatted on each call. any_ is
  // needed for a first amount of 0.0, whose bits equal the initial 0.
  if (!any_ || bits != bits_) text_ = NewWageText(amount);
  any_ = true;
  bits_ = bits;
  return text_;
}

std::string ScaledWageText(int64_t scaled) {
  // For example 12345 is 1.2345 and shows as "1.23".
  return scaled < 0 ? "" : common::GroupedAmountText(common::Currency::FromScaled(scaled));
}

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
  return ReadAmount(text, amount) ? common::PlainAmountText(amount) : "";
}

std::string WageFieldLeftText(const std::string& text) {
  double amount = 0;
  return ReadAmount(text, amount) ? common::GroupedAmountText(amount) : "";
}

}  // namespace velquor
