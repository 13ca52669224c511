#pragma once
// A person's keys through XTest: a key pressed and released with modifiers held round it, and printable
// ASCII typed key by key. A keysym with no key on the server's keyboard gets a spare keycode mapped to it.

#include <initializer_list>
#include <string>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

namespace vcl::display::testing {

inline KeyCode SpareKeycode(Display* x) {
  int first = 0;
  int last = 0;
  XDisplayKeycodes(x, &first, &last);
  int perCode = 0;
  KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(first), last - first + 1, &perCode);
  KeyCode spare = 0;
  for (int code = last; code >= first && !spare; --code) {
    bool empty = true;
    for (int i = 0; i < perCode; ++i) empty = empty && map[(code - first) * perCode + i] == NoSymbol;
    if (empty) spare = static_cast<KeyCode>(code);
  }
  XFree(map);
  return spare;
}

inline KeyCode KeycodeFor(Display* x, KeySym keysym) {
  if (KeyCode code = XKeysymToKeycode(x, keysym)) return code;
  KeyCode spare = SpareKeycode(x);
  KeySym both[2] = {keysym, keysym};
  XChangeKeyboardMapping(x, spare, 2, both, 1);
  XSync(x, False);
  return spare;
}

// Presses and releases the key of keysym, with the modifiers' keys held around it.
inline void PressKey(Display* x, KeySym keysym, std::initializer_list<KeySym> modifiers = {}) {
  for (KeySym modifier : modifiers) XTestFakeKeyEvent(x, KeycodeFor(x, modifier), True, CurrentTime);
  KeyCode code = KeycodeFor(x, keysym);
  XTestFakeKeyEvent(x, code, True, CurrentTime);
  XTestFakeKeyEvent(x, code, False, CurrentTime);
  for (KeySym modifier : modifiers) XTestFakeKeyEvent(x, KeycodeFor(x, modifier), False, CurrentTime);
  XFlush(x);
}

// Types text of printable ASCII key by key, Shift held for the characters that need it.
inline void TypeAscii(Display* x, const std::string& text) {
  for (char c : text) {
    auto keysym = static_cast<KeySym>(static_cast<unsigned char>(c));
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(x, KeycodeFor(x, keysym), 1, &perCode);
    bool plain = perCode > 0 && syms[0] == keysym;
    XFree(syms);
    if (plain) {
      PressKey(x, keysym);
    } else {
      PressKey(x, keysym, {XK_Shift_L});
    }
  }
}

}  // namespace vcl::display::testing
