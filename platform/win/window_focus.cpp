// Keyboard focus and the active window (per thread) and the foreground window (per process).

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

}  // namespace

HWND SetFocus(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  HWND old = GetFocus();
  if (old == hwnd) return old;
  if (old) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  focusWindow = hwnd;
  if (hwnd) SendMessage(hwnd, WM_SETFOCUS, old, 0);
  return old;
}

HWND GetFocus() { return StillAlive(focusWindow); }

HWND SetActiveWindow(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  HWND old = GetActiveWindow();
  if (old == hwnd) return old;
  if (old) SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), static_cast<LPARAM>(hwnd));
  activeWindow = hwnd;
  if (hwnd) SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), static_cast<LPARAM>(old));
  return old;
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
