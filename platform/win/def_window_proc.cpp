// The default answers of a window procedure.

#include <cstring>

#include "win/messages.h"
#include "win/window.h"
#include "win/window_table.h"

namespace win {

namespace detail {

// Needs a capacity of at least 1: with 0, capacity - 1 would wrap to a huge number. Returns the
// bytes copied, without the terminator.
size_t CopyTextPrefix(const std::string& text, char* buffer, size_t capacity) {
  size_t count = text.size();
  if (count > capacity - 1) {
    // For "aé" (3 bytes) and capacity 3, count starts at 2; text[2] is a continuation byte, so
    // count drops to 1 and only "a" is copied.
    count = capacity - 1;
    // Step back over continuation bytes so a character cut at the end is dropped whole.
    while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
  }
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return count;
}

}  // namespace detail

namespace {

LRESULT StoreText(HWND hwnd, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  return detail::WithWindow(hwnd, LRESULT{FALSE}, [&](detail::WindowRecord& window) {
    // A null pointer clears the text; a std::string cannot be built from null.
    window.text = text ? text : "";
    return LRESULT{TRUE};
  });
}

std::string StoredText(HWND hwnd) {
  return detail::WithWindow(hwnd, std::string{}, [](detail::WindowRecord& window) { return window.text; });
}

LRESULT CopyStoredText(HWND hwnd, WPARAM capacity, LPARAM lParam) {
  char* buffer = reinterpret_cast<char*>(lParam);
  // Keeps a zero capacity away from CopyTextPrefix, which needs room for the terminator.
  if (!buffer || capacity == 0) return 0;
  return static_cast<LRESULT>(detail::CopyTextPrefix(StoredText(hwnd), buffer, capacity));
}

LRESULT ReportPositionChange(HWND hwnd, LPARAM lParam) {
  const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
  // The flags say what did not change, so each is negated to tell what did.
  if (pos) detail::SendMoveAndSize(hwnd, !(pos->flags & SWP_NOMOVE), !(pos->flags & SWP_NOSIZE));
  return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETTEXT: return StoreText(hwnd, lParam);
    case WM_GETTEXT: return CopyStoredText(hwnd, wParam, lParam);
    // The length is in bytes without the terminator, so a buffer for WM_GETTEXT needs one more.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(StoredText(hwnd).size());
    case WM_NCCREATE:
    // By the Windows convention, 0 would refuse the window's creation or the end of the session,
    // so these two cannot share the default answer.
    case WM_QUERYENDSESSION: return TRUE;
    case WM_WINDOWPOSCHANGED: return ReportPositionChange(hwnd, lParam);
    default: return 0;
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return proc(hwnd, message, wParam, lParam);
}

}  // namespace win
