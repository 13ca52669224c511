#pragma once
// The check of a handler's identity-card number (the account box masks numbers with MaskRefundAccount of
// refund_viewer_rules.h).

#include <string>

namespace velquor {

// Exactly 15 characters all ASCII digits, or exactly 18 all ASCII letters or digits.
bool IsValidIdCardNumber(const std::string& number);

}  // namespace velquor
