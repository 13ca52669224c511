/*
 * Builds the display text of an account, masking the number before it is joined to the bank name.
 */
#include "velquor/payment/account_mask.h"

#include "rtl/strings.h"

namespace velquor {

namespace {
constexpr int kShownTail = 4;
}

std::string MaskAccount(const std::string& number) {
  const int length = rtl::Length(number);
  if (length <= kShownTail) return number;
  // Copy counts from 1: of ten characters, six become asterisks and copying starts at the seventh.
  return std::string(static_cast<size_t>(length - kShownTail), '*') + rtl::Copy(number, length - kShownTail + 1);
}

std::string AccountEntryText(const std::string& bankName, const std::string& number) {
  return bankName + "（" + MaskAccount(number) + "）";
}

}  // namespace velquor
