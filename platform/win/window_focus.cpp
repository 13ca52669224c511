// Keyboard focus and the active window (per thread) and the foreground window (per process).

#include "win/last_error.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/thread_ids.h"
#include "win/window.h"
#include "win/window_table.h"

namespace win {

namespace {

thread_local HWND focusWindow = 0;
thread_local HWND activeWindow = 0;

HWND StillAlive(HWND hwnd) { return hwnd && IsWindow(hwnd) ? hwnd : 0; }

// Moves a per-thread role (focus, activation) from the window that holds it to hwnd (0: to none). The
// old holder is told of the loss first, then hwnd of the gain: tell(window, gains, otherWindow).
template <class Tell>
HWND MoveRole(HWND& holder, HWND hwnd, Tell tell) {
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  HWND old = StillAlive(holder);
  if (old == hwnd) return old;
  if (old) tell(old, false, hwnd);
  holder = hwnd;
  if (hwnd) tell(hwnd, true, old);
  return old;
}

}  // namespace

HWND SetFocus(HWND hwnd) {
  return MoveRole(focusWindow, hwnd, [](HWND window, bool gains, HWND other) {
    SendMessage(window, gains ? WM_SETFOCUS : WM_KILLFOCUS, other, 0);
  });
}

HWND GetFocus() { return StillAlive(focusWindow); }

HWND SetActiveWindow(HWND hwnd) {
  return MoveRole(activeWindow, hwnd, [](HWND window, bool gains, HWND other) {
    SendMessage(window, WM_ACTIVATE, MAKEWPARAM(gains ? WA_ACTIVE : WA_INACTIVE, 0), static_cast<LPARAM>(other));
  });
}

HWND GetActiveWindow() { return StillAlive(activeWindow); }

BOOL SetForegroundWindow(HWND hwnd) {
  DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
  if (!owner) return FALSE;
  {
    detail::WindowTable& table = detail::Windows();
    std::lock_guard lock(table.mutex);
    table.foreground = hwnd;
  }
  if (owner == GetCurrentThreadId()) SetActiveWindow(hwnd);
  return TRUE;
}

HWND GetForegroundWindow() {
  detail::WindowTable& table = detail::Windows();
  std::lock_guard lock(table.mutex);
  return table.Find(table.foreground) ? table.foreground : 0;
}

}  // namespace win
