#pragma once
// Window handles unique across the user's processes and 32 bits wide (records carry them as int32): each
// process takes blocks of handles from a per-user file under a lock, and the file tells which process a
// handle's block belongs to. Handles are never reused within a block; a block goes to a new process only
// once its owner has ended.

#include <sys/types.h>

#include "win/types.h"

namespace win::detail {

// A handle no window of any of the user's processes has had; starts this process's window host when the
// process takes its first block.
HWND NewWindowHandle();

// The process whose block holds the handle; 0 when none does (or the handle is no window handle).
pid_t WindowHandleOwner(HWND hwnd);

}  // namespace win::detail
