#pragma once
// The host's message boxes for a person at the screen (a window session): a modal form with its title
// strip (the box's title, the window's title too, and a close box), the box's text and a button per
// answer, 确定 for a plain box, 是 否 (取消) for a question, or the caller's captions. Enter gives the
// first answer; Esc, the close box and the window manager's close give the last (no, cancel).
// The box lies centred on the form the person works in (the active form, else the main frame), within
// the work area.

#include <cstdint>

#include "host/ui_service.h"

namespace m7host {

// The answer 1..choices the person gave.
int32_t AskPerson(const host::MessageRecord& box, int32_t choices);

}  // namespace m7host
