#pragma once
// Shift states from message parameters, and the keyboard's shift state as the input dispatcher keeps it
// while it delivers a key (the stand-in for asking the system which modifier keys are down).

#include "vcl/kernel/events.h"
#include "win/types.h"

namespace vcl {

TShiftState KeysToShiftState(win::WPARAM mouseKeys);
win::WPARAM ShiftStateToKeys(TShiftState shift);

TShiftState KeyboardShiftState();
void SetKeyboardShiftState(TShiftState shift);

}  // namespace vcl
