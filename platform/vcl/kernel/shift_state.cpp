/*
 * Translates between mouse key bits and shift states through one table, so both directions agree,
 * and stores the keyboard's shift state.
 */
#include "vcl/kernel/shift_state.h"

#include "vcl/kernel/message.h"

namespace vcl {

namespace {

struct KeyFlag {
  win::WPARAM key;
  TShiftStateItem shift;
};
constexpr KeyFlag kKeyFlags[] = {{MK_SHIFT, ssShift}, {MK_CONTROL, ssCtrl}, {MK_ALT, ssAlt},
                                 {MK_LBUTTON, ssLeft}, {MK_RBUTTON, ssRight}, {MK_MBUTTON, ssMiddle}};

// Kept per thread: a state set on one thread is not seen by another.
thread_local TShiftState keyboardShift;

}  // namespace

// Bits without a table entry are dropped. MK_SHIFT | MK_LBUTTON gives a set of ssShift and ssLeft,
// which ShiftStateToKeys turns back into the same bits.
TShiftState KeysToShiftState(win::WPARAM mouseKeys) {
  TShiftState shift;
  for (const KeyFlag& f : kKeyFlags) {
    if (mouseKeys & f.key) shift.Include(f.shift);
  }
  return shift;
}

win::WPARAM ShiftStateToKeys(TShiftState shift) {
  win::WPARAM keys = 0;
  for (const KeyFlag& f : kKeyFlags) {
    if (shift.Contains(f.shift)) keys |= f.key;
  }
  return keys;
}

TShiftState KeyboardShiftState() { return keyboardShift; }
void SetKeyboardShiftState(TShiftState shift) { keyboardShift = shift; }

}  // namespace vcl
