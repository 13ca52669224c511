// Position, size, z-order, visibility and the enabled state of windows.

#include <unistd.h>

#include <algorithm>

#include "win/last_error.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"
#include "win/window_handles.h"
#include "win/window_host.h"
#include "win/window_table.h"

namespace win {

using detail::WindowRecord;
using detail::WindowTable;
using detail::WithWindow;

namespace {

bool IsZOrderMarker(HWND after) {
  return after == HWND_TOP || after == HWND_BOTTOM || after == HWND_TOPMOST || after == HWND_NOTOPMOST;
}

// Moves the window within its siblings: to the top, the bottom, or just below `after`.
void Restack(WindowTable& table, WindowRecord& window, HWND after) {
  // The topmost markers change the style bit and then, like HWND_TOP, put the window at the front
  // of the list, which is the top of the z-order.
  if (after == HWND_TOPMOST) window.exStyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST) window.exStyle &= ~WS_EX_TOPMOST;
  std::vector<HWND>& siblings = table.Siblings(window.parent);
  // Checked before the window is taken out of the list, so a window that is not a sibling leaves
  // the order as it was.
  if (!IsZOrderMarker(after) && std::find(siblings.begin(), siblings.end(), after) == siblings.end()) return;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window.handle), siblings.end());
  if (after == HWND_BOTTOM) {
    siblings.push_back(window.handle);
  } else if (IsZOrderMarker(after)) {
    siblings.insert(siblings.begin(), window.handle);
  } else {
    // Looked up again because the erase above shifts the elements. With siblings A, B, C, placing
    // C behind A first leaves A, B and then gives A, C, B.
    siblings.insert(std::find(siblings.begin(), siblings.end(), after) + 1, window.handle);
  }
}

// Applies a SetWindowPos request to the record; returns the WINDOWPOS to report, flags telling what
// did not change.
WINDOWPOS ApplyPosition(WindowTable& table, WindowRecord& window, HWND after, int x, int y, int cx, int cy,
                        UINT flags) {
  RECT before = window.rect;
  RECT& r = window.rect;
  if (!(flags & SWP_NOMOVE)) {
    // A move keeps the size: {10, 10, 110, 60} moved to 30, 20 becomes {30, 20, 130, 70}. The
    // resize below builds on the new corner, so the move has to come first.
    r = {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
  }
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(cx, 0);
    r.bottom = r.top + std::max(cy, 0);
  }
  if (!(flags & SWP_NOZORDER)) Restack(table, window, after);
  if (flags & SWP_SHOWWINDOW) window.style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) window.style &= ~WS_VISIBLE;
  // Flags are only added here, by comparing with the rectangle saved on entry, so a request for
  // the position the window already had is reported as no move.
  UINT reported = flags;
  if (r.left == before.left && r.top == before.top) reported |= SWP_NOMOVE;
  if (r.right - r.left == before.right - before.left && r.bottom - r.top == before.bottom - before.top) {
    reported |= SWP_NOSIZE;
  }
  return WINDOWPOS{window.handle, after, r.left, r.top, r.right - r.left, r.bottom - r.top, reported};
}

// What a SetWindowPos request asks of the window, with SWP_NOMOVE / SWP_NOSIZE added where it changes
// nothing; a part the flags leave alone holds the window's current value.
WINDOWPOS RequestedPosition(const WindowRecord& window, HWND after, int x, int y, int cx, int cy, UINT flags) {
  const RECT& r = window.rect;
  // Current values replace the ignored arguments so that a WM_WINDOWPOSCHANGING handler sees real
  // numbers. BringWindowToTop passes four zeros; a 200 by 100 window at 40, 30 still reports 40,
  // 30, 200, 100.
  if (flags & SWP_NOMOVE) {
    x = r.left;
    y = r.top;
  }
  if (flags & SWP_NOSIZE) {
    cx = r.right - r.left;
    cy = r.bottom - r.top;
  }
  if (x == r.left && y == r.top) flags |= SWP_NOMOVE;
  if (std::max(cx, 0) == r.right - r.left && std::max(cy, 0) == r.bottom - r.top) flags |= SWP_NOSIZE;
  return WINDOWPOS{window.handle, after, x, y, cx, cy, flags};
}

// Sets or clears style bits; returns the bits as they were.
DWORD ExchangeStyle(HWND hwnd, DWORD mask, DWORD bits) {
  // Bits outside the mask stay as they are. A stale window gives 0, the same as a window with none
  // of the masked bits set.
  return WithWindow(hwnd, DWORD{0}, [&](WindowRecord& window) {
    DWORD old = window.style & mask;
    window.style = (window.style & ~mask) | (bits & mask);
    return old;
  });
}

DWORD StyleOf(HWND hwnd) {
  return WithWindow(hwnd, DWORD{0}, [](WindowRecord& window) { return window.style; });
}

// The WS_MINIMIZE / WS_MAXIMIZE bits a ShowWindow command leaves.
DWORD SizeStateAfter(int command, DWORD style) {
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE: return WS_MINIMIZE;
    case SW_SHOWMAXIMIZED: return WS_MAXIMIZE;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT: return 0;
    // Commands not listed, SW_HIDE among them, keep the size state, so a maximized window that is
    // hidden is still maximized when shown again.
    default: return style & (WS_MINIMIZE | WS_MAXIMIZE);
  }
}

// Fills *out from the window's record: FALSE with ERROR_INVALID_PARAMETER for a null out, or with
// ERROR_INVALID_WINDOW_HANDLE for a stale window.
template <typename Out, typename Fill>
BOOL WithWindowAndOutput(HWND hwnd, Out* out, Fill&& fill) {
  // Tested before the window is looked up, so a null output reports ERROR_INVALID_PARAMETER even
  // when the handle is stale too.
  if (!out) return FailWithError(ERROR_INVALID_PARAMETER);
  return WithWindow(hwnd, FALSE, [&](WindowRecord& window) {
    fill(window);
    return TRUE;
  });
}

// Adds (direction +1) or subtracts (-1) the screen position of the window's client area.
BOOL ShiftByScreenOrigin(HWND hwnd, POINT* point, int direction) {
  WindowTable& table = detail::Windows();
  return WithWindowAndOutput(hwnd, point, [&](WindowRecord& window) {
    POINT origin = table.ScreenOrigin(window);
    point->x += direction * origin.x;
    point->y += direction * origin.y;
  });
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS coming;
  {
    // The lock covers only the reading of the record. It has to be released before the message
    // goes out, because the handler may call functions here that lock the table again.
    WindowTable& table = detail::Windows();
    std::lock_guard lock(table.mutex);
    WindowRecord* window = table.Find(hwnd);
    bool badAfter = !(flags & SWP_NOZORDER) && !IsZOrderMarker(insertAfter) && !table.Find(insertAfter);
    if (!window || badAfter) return FailWithError(ERROR_INVALID_WINDOW_HANDLE);
    coming = RequestedPosition(*window, insertAfter, x, y, cx, cy, flags);
  }
  // The window may still change what it is about to get.
  SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&coming));
  WINDOWPOS pos;
  {
    WindowTable& table = detail::Windows();
    std::lock_guard lock(table.mutex);
    // Looked up afresh, since the handler may have destroyed the window and the earlier pointer
    // must not outlive its lock.
    WindowRecord* window = table.Find(hwnd);
    if (!window) return FailWithError(ERROR_INVALID_WINDOW_HANDLE);
    if (!(coming.flags & SWP_NOZORDER) && !IsZOrderMarker(coming.hwndInsertAfter) &&
        !table.Find(coming.hwndInsertAfter)) {
      coming.flags |= SWP_NOZORDER;  // the window named to go behind has gone meanwhile
    }
    // Takes everything from coming rather than from the arguments; this is how the handler's
    // changes to position, size, order or flags take effect.
    pos = ApplyPosition(table, *window, coming.hwndInsertAfter, coming.x, coming.y, coming.cx, coming.cy,
                        coming.flags);
  }
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL /*repaint*/) {
  // The 0 for insertAfter is ignored because of SWP_NOZORDER.
  return SetWindowPos(hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  WindowTable& table = detail::Windows();
  return WithWindowAndOutput(hwnd, rect, [&](WindowRecord& window) {
    // The corner comes from ScreenOrigin and the record's own rectangle gives only the size, so
    // the result is in screen coordinates for child windows as well.
    POINT origin = table.ScreenOrigin(window);
    const RECT& r = window.rect;
    *rect = {origin.x, origin.y, origin.x + (r.right - r.left), origin.y + (r.bottom - r.top)};
  });
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  return WithWindowAndOutput(hwnd, rect, [&](WindowRecord& window) {
    *rect = {0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
  });
}

BOOL ClientToScreen(HWND hwnd, POINT* point) { return ShiftByScreenOrigin(hwnd, point, +1); }
BOOL ScreenToClient(HWND hwnd, POINT* point) { return ShiftByScreenOrigin(hwnd, point, -1); }

BOOL ShowWindow(HWND hwnd, int command) {
  if (!IsWindow(hwnd)) return FailWithError(ERROR_INVALID_WINDOW_HANDLE);
  DWORD style = StyleOf(hwnd);
  bool wasVisible = (style & WS_VISIBLE) != 0;
  bool visible = command != SW_HIDE;
  // Sent only when visibility changes, and before the style is updated, so the handler still finds
  // the old state.
  if (visible != wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  DWORD bits = (visible ? WS_VISIBLE : 0) | SizeStateAfter(command, style);
  ExchangeStyle(hwnd, WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE, bits);
  // The result is the earlier visibility, not success: showing a hidden window returns FALSE.
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  {
    WindowTable& table = detail::Windows();
    std::lock_guard lock(table.mutex);
    if (WindowRecord* window = table.Find(hwnd)) {
      // Each window up the chain must have WS_VISIBLE. The walk succeeds at the first one without
      // a real parent and fails when a parent is no longer in the table.
      for (; window; window = table.Find(window->parent)) {
        if (!(window->style & WS_VISIBLE)) return FALSE;
        if (!detail::IsRealParent(window->parent)) return TRUE;
      }
      return FALSE;
    }
  }
  // Reached with the table unlocked, as the query waits for another process. A handle from this
  // process's own block that is not in the table is a window that is gone, so it is answered here;
  // the same test keeps a host that is asked about it from passing the question on.
  const pid_t owner = detail::WindowHandleOwner(hwnd);
  if (owner == 0 || owner == getpid()) return FALSE;
  return detail::QueryRemoteWindow(owner, hwnd).visible ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) { return (StyleOf(hwnd) & WS_MINIMIZE) ? TRUE : FALSE; }
BOOL IsZoomed(HWND hwnd) { return (StyleOf(hwnd) & WS_MAXIMIZE) ? TRUE : FALSE; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (!IsWindow(hwnd)) return FailWithError(ERROR_INVALID_WINDOW_HANDLE);
  bool wasDisabled = ExchangeStyle(hwnd, WS_DISABLED, enable ? 0 : WS_DISABLED) != 0;
  // The old disabled state equals the new enabled state exactly when something changed: a disabled
  // window being enabled, or an enabled one being disabled. The cast makes any nonzero BOOL count
  // as true. Unlike in ShowWindow, the style is already updated when the message arrives.
  if (wasDisabled == static_cast<bool>(enable)) SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  // A stale handle also gives FALSE, so that answer alone does not prove the window exists and is
  // disabled.
  return WithWindow(hwnd, FALSE, [](WindowRecord& window) { return (window.style & WS_DISABLED) ? FALSE : TRUE; });
}

}  // namespace win
