#pragma once
// The system caret: one per thread, owned by one window. An edit control creates it when it gains the
// keyboard focus and destroys it when it loses it; a window may destroy it earlier to show no caret.
// It blinks when a display turns its phase over every blink time; a new or moved caret shows at once.

#include "win/types.h"

namespace win {

// hwnd owns the thread's caret from now on (a previous one is destroyed), height pixels high.
bool CreateCaret(HWND hwnd, int height = 0);
// The thread's caret is gone; false when there was none.
bool DestroyCaret();
// The window owning the thread's caret; 0 when there is none.
HWND GetCaretOwner();

// The caret's top-left corner in its owner's client area; false when there is no caret.
bool SetCaretPos(int x, int y);
bool GetCaretPos(POINT* point);
int GetCaretHeight();

// The system's default: half a second shown, half hidden.
UINT GetCaretBlinkTime();
// Whether the caret shows in this phase of its blink.
bool CaretBlinkShown();
// Turns the phase over; false (nothing changes) with no caret, and on the first turn after the caret was
// made or moved, which keeps it shown.
bool BlinkCaret();

}  // namespace win
