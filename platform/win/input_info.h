#pragma once
// When the user last gave input, for idle detection, and where the pointer is. The UI layer's input
// dispatcher reports each key or mouse input with NoteUserInput and each pointer position it dispatches
// with NoteCursorPos; times are ticks of rtl::CurrentClock().

#include "win/types.h"

namespace win {

struct LASTINPUTINFO {
  UINT cbSize = sizeof(LASTINPUTINFO);
  DWORD dwTime = 0;
};

// Fills dwTime with the tick of the last input (before any, the tick of the first call here or to
// NoteUserInput). FALSE with ERROR_INVALID_PARAMETER for a null record or a wrong cbSize.
BOOL GetLastInputInfo(LASTINPUTINFO* info);
void NoteUserInput();

// The last pointer position dispatched, in screen coordinates ((0, 0) before any). FALSE with
// ERROR_INVALID_PARAMETER for a null point.
BOOL GetCursorPos(POINT* point);
void NoteCursorPos(POINT point);

}  // namespace win
