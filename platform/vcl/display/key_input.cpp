/*
 * Feeds a form's X key events to the input dispatcher. Press looks the event up through the input
 * method, sends the key down, then hands the text to Type; Release sends a key up and no text.
 */
#include "vcl/display/key_input.h"

#include "rtl/utf8.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/message.h"
#include "vcl/kernel/virtual_keys.h"
#include "vcl/display/key_codes.h"
#include "vcl/display/xlib.h"
#include "win/input_info.h"
#include "win/messages.h"

namespace vcl::display {

namespace {

constexpr char32_t kDelete = 0x7F;

bool IsPasteKey(uint16_t key, TShiftState shift) {
  // Alt rules out Ctrl+V, and Ctrl rules out Shift+Insert.
  bool ctrl = shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
  return (ctrl && key == 'V') || (key == VK_INSERT && shift.Contains(ssShift) && !ctrl);
}

// Characters the system types from keys: Tab moves the focus and types nothing; Delete is a key only.
bool Typed(char32_t ch) { return ch != win::VK_TAB && ch != kDelete; }

}  // namespace

void KeyInput::Press(TCustomForm& form, XEvent& event) {
  KeyLookup lookup = method_.LookUp(event);
  TShiftState shift = ShiftStateOf(event.xkey.state);
  uint16_t key = lookup.keysym ? VirtualKeyOf(lookup.keysym) : 0;
  if (key) {
    if (IsPasteKey(key, shift) && beforePaste_) beforePaste_();
    InputDispatcher().KeyDown(form, key, shift);
  }
  // Ctrl with a letter can look up as a control character, such as U+0003 for Ctrl+C, which must
  // not be typed.
  if (shift.Contains(ssCtrl)) return;
  Type(form, lookup.text, shift.Contains(ssAlt));
}

void KeyInput::Release(TCustomForm& form, XEvent& event) {
  // Index 0 is the key's unshifted keysym, so the key up does not depend on Shift still being
  // held.
  KeySym keysym = XLookupKeysym(&event.xkey, 0);
  if (uint16_t key = VirtualKeyOf(keysym)) InputDispatcher().KeyUp(form, key, ShiftStateOf(event.xkey.state));
}

void KeyInput::Type(TCustomForm& form, const std::string& text, bool withAlt) {
  for (size_t i = 0; i < text.size();) {
    // DecodeUtf8 has to advance i, since the loop has no step of its own.
    long ch = rtl::DecodeUtf8(text, i);
    if (ch < 0) return;  // not UTF-8: nothing more of it is typed
    auto character = static_cast<char32_t>(ch);
    if (!Typed(character)) continue;
    if (!withAlt) {
      InputDispatcher().KeyPress(form, character);
    } else if (character > win::VK_SPACE) {
      win::NoteUserInput();
      form.Perform(CM_DIALOGCHAR, character, 0);
    }
  }
}

}  // namespace vcl::display
