/*
 * Remembers which windows gave up their task bar button; a window not in the set has one, so new
 * windows need no registration.
 */
#include "win/taskbar.h"

#include <mutex>
#include <set>

#include "win/last_error.h"
#include "win/window.h"

namespace win {

namespace {

struct RemovedTabs {
  std::mutex mutex;
  std::set<HWND> windows;
};

RemovedTabs& Removed() {
  static RemovedTabs* removed = new RemovedTabs;  // windows may go after statics
  return *removed;
}

// Repeating a call changes nothing and still succeeds, as the set holds each window once.
BOOL ChangeTab(HWND hwnd, bool shown) {
  if (!IsWindow(hwnd)) return FailWithError(ERROR_INVALID_WINDOW_HANDLE);
  RemovedTabs& removed = Removed();
  std::lock_guard lock(removed.mutex);
  if (shown) {
    removed.windows.erase(hwnd);
  } else {
    removed.windows.insert(hwnd);
  }
  return TRUE;
}

}  // namespace

BOOL TaskbarDeleteTab(HWND hwnd) { return ChangeTab(hwnd, false); }

BOOL TaskbarAddTab(HWND hwnd) { return ChangeTab(hwnd, true); }

BOOL HasTaskbarTab(HWND hwnd) {
  // A child window has no button, whatever the set says.
  if (!IsWindow(hwnd) || GetParent(hwnd) != 0) return FALSE;
  RemovedTabs& removed = Removed();
  std::lock_guard lock(removed.mutex);
  return removed.windows.count(hwnd) == 0 ? TRUE : FALSE;
}

}  // namespace win
