#pragma once
// The checks of an association applicant's contact before an SMS code is sent to it.

#include <string>

#include "ostrane/core/mobile_number.h"

namespace ostrane {

// "" for a mobile number of 11 digits beginning with "1"; else the message that refuses it.
std::string MobileRefusal(const std::string& digits);

}  // namespace ostrane
