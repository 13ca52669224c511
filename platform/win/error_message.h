#pragma once
// The system's text for an error number, as Windows words it (FormatMessage of the system's table).

#include <string>

#include "win/types.h"

namespace win {

// "Unknown error (<n>)." for a number without a text here.
std::string SysErrorMessage(DWORD error);

}  // namespace win
