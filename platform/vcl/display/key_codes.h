#pragma once
// X keys in the platform's terms: a keysym's virtual-key code (the key a person pressed: Shift+1 is the
// '1' key, as the system reports it) and the shift state of an X event's modifier and button mask.

#include <cstdint>

#include "vcl/display/x_connection.h"
#include "vcl/kernel/events.h"

namespace vcl::display {

// 0 for a keysym no key of the platform's stands for.
uint16_t VirtualKeyOf(XId keysym);
TShiftState ShiftStateOf(unsigned state);

}  // namespace vcl::display
