#pragma once
// The contact checks of a registration, through the host's base functions.

#include <string>

namespace velquor {

// Exactly 11 characters and a mobile number to the host.
bool IsValidYddh(const std::string& yddh);
// Empty, or an e-mail address to the host.
bool IsValidOptionalEmail(const std::string& email);
// Empty, or exactly 6 characters and a postcode to the host.
bool IsValidOptionalYzbm(const std::string& yzbm);

}  // namespace velquor
