#pragma once
// The process-wide table of window records behind window.h. Internal to the library: the window functions
// look records up here under the table's lock and call window procedures only after releasing it.

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "win/last_error.h"
#include "win/types.h"
#include "win/window.h"

namespace win::detail {

struct WindowRecord {
  HWND handle = 0;
  ATOM classAtom = 0;
  std::string className;
  WNDPROC proc = nullptr;
  HINSTANCE instance = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  RECT rect;                    // relative to the parent's client area, or to the screen at top level
  HWND parent = 0;              // 0: top level, HWND_MESSAGE: message-only, else the parent window
  HWND owner = 0;
  std::vector<HWND> children;   // z-order, top first
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  std::vector<uint8_t> extra;
  DWORD threadId = 0;
  bool destroying = false;
};

inline bool IsRealParent(HWND parent) { return parent != 0 && parent != HWND_MESSAGE; }

// A window removed from the table, waiting for its messages, timers and class count to be released.
struct RemovedWindow {
  HWND handle = 0;
  ATOM classAtom = 0;
};

struct WindowTable {
  std::mutex mutex;
  std::unordered_map<HWND, WindowRecord> windows;
  std::vector<HWND> topLevel;      // z-order, top first
  std::vector<HWND> messageOnly;
  HWND foreground = 0;

  WindowRecord* Find(HWND hwnd);
  std::vector<HWND>& Siblings(HWND parent);
  void Link(WindowRecord& window, HWND parent, bool atTop);
  void Unlink(WindowRecord& window);
  POINT ScreenOrigin(const WindowRecord& window);
  bool IsSameOrBelow(HWND ancestor, HWND hwnd);
  // Takes hwnd and everything below it out of the table, deepest first.
  void RemoveSubtree(HWND hwnd, std::vector<RemovedWindow>& removed);
};

WindowTable& Windows();

// Forgets the removed windows' posted messages and timers and releases their classes. Call unlocked.
void ReleaseRemoved(const std::vector<RemovedWindow>& removed);

// Runs fn on the record under the table's lock; a stale handle gives failure and ERROR_INVALID_WINDOW_HANDLE.
template <typename Result, typename Fn>
Result WithWindow(HWND hwnd, Result failure, Fn&& fn) {
  WindowTable& table = Windows();
  std::lock_guard lock(table.mutex);
  WindowRecord* window = table.Find(hwnd);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return failure;
  }
  return fn(*window);
}

// Copies the longest prefix of text that fits capacity - 1 bytes without splitting a UTF-8 sequence, then a
// terminating zero; returns the bytes copied (capacity must be at least 1).
size_t CopyTextPrefix(const std::string& text, char* buffer, size_t capacity);

// Sends WM_SIZE and/or WM_MOVE with the window's current placement.
void SendMoveAndSize(HWND hwnd, bool moved, bool sized);

}  // namespace win::detail
