#include "vcl/display/caret_blink.h"

#include "vcl/controls/find_control.h"
#include "vcl/controls/win_control.h"
#include "win/caret.h"

namespace vcl::display {

CaretBlink::CaretBlink() : timer_(win::SetTimer(0, 0, win::GetCaretBlinkTime(), &CaretBlink::Turn)) {}

CaretBlink::~CaretBlink() { win::KillTimer(0, timer_); }

void CaretBlink::Turn(win::HWND, win::UINT, win::UINT_PTR, win::DWORD) {
  if (!win::BlinkCaret()) return;
  if (TWinControl* owner = FindControl(win::GetCaretOwner())) owner->Invalidate();
}

}  // namespace vcl::display
