#pragma once
// The system caret: one per thread, owned by one window. An edit control creates it when it gains the
// keyboard focus and destroys it when it loses it; a window may destroy it earlier to show no caret.

#include "win/types.h"

namespace win {

// hwnd owns the thread's caret from now on (a previous one is destroyed).
bool CreateCaret(HWND hwnd);
// The thread's caret is gone; false when there was none.
bool DestroyCaret();
// The window owning the thread's caret; 0 when there is none.
HWND GetCaretOwner();

}  // namespace win
