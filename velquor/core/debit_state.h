#pragma once
// The payment state that a bank's debit answer ("kkztDm") stands for, as the voucher records and the payment
// records store it.

#include <cstdint>
#include <string>

namespace velquor {

// -1 for a code that is skipped.
int32_t PaymentStateOfDebitCode(const std::string& kkztDm);

}  // namespace velquor
