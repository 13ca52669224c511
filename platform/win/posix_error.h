#pragma once
// The Windows error code that stands for a POSIX errno value.

#include "win/types.h"

namespace win {

DWORD ErrorFromErrno(int error);

}  // namespace win
