#pragma once
// The system's message text of an error code, as FormatMessage gives it from the system table.

#include <string>

#include "win/types.h"

namespace win {

// The text of the code, ending in ".\r\n" as the system's do; "" for a code the table does not hold.
std::string SystemErrorText(DWORD code);

}  // namespace win
