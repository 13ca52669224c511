#include "win/caret.h"

#include "win/window.h"

namespace win {

namespace {

thread_local HWND caretOwner = 0;

}  // namespace

bool CreateCaret(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return false;
  caretOwner = hwnd;
  return true;
}

bool DestroyCaret() {
  if (!caretOwner) return false;
  caretOwner = 0;
  return true;
}

HWND GetCaretOwner() { return caretOwner && IsWindow(caretOwner) ? caretOwner : 0; }

}  // namespace win
