#pragma once
// Ids of the calling thread and process, as the kernel numbers them.

#include "win/types.h"

namespace win {

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

// Whether the calling thread is the process's main thread, whose id is the process id; in a forked
// child that is the thread that forked. Cheap enough for a per-row check.
bool IsMainThread();

}  // namespace win
