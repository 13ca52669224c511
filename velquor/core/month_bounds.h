#pragma once
// The first and last days of a "yyyy-mm" month, as the refund queries send period bounds.

#include <string>

namespace velquor {

// "yyyy-mm-01".
std::string FirstDayOfMonth(const std::string& month);
// "yyyy-mm-dd" of the month's last day (the 29th of a leap February); the month itself when unreadable.
std::string LastDayOfMonth(const std::string& month);

}  // namespace velquor
