/*
 * Keeps one caret record per thread in a thread_local, so it needs no lock. The functions that use
 * the position or height ask GetCaretOwner first, so a caret whose window no longer exists counts
 * as none even before DestroyCaret is called.
 */
#include "win/caret.h"

#include "win/window.h"

namespace win {

namespace {

constexpr UINT kCaretBlinkMs = 500;

struct Caret {
  HWND owner = 0;
  POINT pos{};
  int height = 0;
  bool shown = true;
  bool justShown = true;  // made or moved since the last turn
};

thread_local Caret caret;

void ShowAnew() {
  caret.shown = true;
  caret.justShown = true;
}

}  // namespace

bool CreateCaret(HWND hwnd, int height) {
  if (!hwnd || !IsWindow(hwnd)) return false;
  caret = Caret{};
  caret.owner = hwnd;
  caret.height = height;
  return true;
}

bool DestroyCaret() {
  if (!caret.owner) return false;
  caret = Caret{};
  return true;
}

HWND GetCaretOwner() { return caret.owner && IsWindow(caret.owner) ? caret.owner : 0; }

bool SetCaretPos(int x, int y) {
  if (!GetCaretOwner()) return false;
  // Setting the same position again leaves the blink phase alone; only a real move restarts it.
  if (caret.pos.x != x || caret.pos.y != y) ShowAnew();
  caret.pos = {x, y};
  return true;
}

bool GetCaretPos(POINT* point) {
  if (!point || !GetCaretOwner()) return false;
  *point = caret.pos;
  return true;
}

int GetCaretHeight() { return GetCaretOwner() ? caret.height : 0; }

UINT GetCaretBlinkTime() { return kCaretBlinkMs; }

bool CaretBlinkShown() { return caret.shown; }

bool BlinkCaret() {
  if (!GetCaretOwner()) return false;
  // A move may come just before a turn. Using that turn up here keeps the caret shown for one more
  // whole blink time.
  if (caret.justShown) {
    caret.justShown = false;
    return false;
  }
  caret.shown = !caret.shown;
  return true;
}

}  // namespace win
