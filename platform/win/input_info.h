#pragma once
// When the user last gave input, for idle detection. The UI layer's input dispatcher reports each key or
// mouse input with NoteUserInput; times are ticks of rtl::CurrentClock().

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

}  // namespace win
