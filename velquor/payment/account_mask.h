#pragma once
// Account numbers as the payment dialogs show them: every character but the last four masked with "*".

#include <string>

namespace velquor {

// "*" repeated (length - 4) times and the last four characters; four characters or fewer stay whole.
std::string MaskAccount(const std::string& number);
// The bank name, "（", the masked number, "）".
std::string AccountEntryText(const std::string& bankName, const std::string& number);

}  // namespace velquor
