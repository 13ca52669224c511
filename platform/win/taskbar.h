#pragma once
// The shell's task bar as a program reaches it through its task-bar list: every top-level window of the
// process has a button there until the program takes it off, and the program may put it back.

#include "win/types.h"

namespace win {

// FALSE with ERROR_INVALID_WINDOW_HANDLE for a window that does not exist.
BOOL TaskbarDeleteTab(HWND hwnd);
BOOL TaskbarAddTab(HWND hwnd);
// The window exists, has no parent and its button was not taken off.
BOOL HasTaskbarTab(HWND hwnd);

}  // namespace win
