#include "velquor/wage/wage_amount_text.h"

#include <bit>

#include "common/common_utils.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "velquor/wage/large_wage_check.h"

namespace velquor {

// "%.2n" without reading the directive: a page writes one of these for every wage cell.
std::string OldWageText(double amount) { return amount == kNoWage ? "--" : rtl::FormatThousands(amount, 2); }

std::string NewWageText(double amount) { return amount == kNoWage ? "" : rtl::FormatThousands(amount, 2); }

const std::string& NewWageTexts::Of(double amount) {
  const auto bits = std::bit_cast<uint64_t>(amount);
  if (!any_ || bits != bits_) text_ = NewWageText(amount);
  any_ = true;
  bits_ = bits;
  return text_;
}

std::string ScaledWageText(int64_t scaled) {
  std::string text = PlainAmountText(scaled);
  if (text.empty()) return text;
  // Separators between groups of three digits of the whole part.
  for (size_t at = text.find('.'); at > 3; at -= 3) text.insert(at - 3, ",");
  return text;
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
  return ReadAmount(text, amount) ? rtl::Format("%.2f", {amount}) : "";
}

std::string WageFieldLeftText(const std::string& text) {
  double amount = 0;
  return ReadAmount(text, amount) ? rtl::FormatThousands(amount, 2) : "";
}

}  // namespace velquor
