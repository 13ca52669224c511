#pragma once
// Ids of the calling thread and process, as the kernel numbers them.

#include "win/types.h"

namespace win {

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

}  // namespace win
