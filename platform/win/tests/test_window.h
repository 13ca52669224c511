/*
 * Hands a test window's messages to a std::function. CreateTestWindow passes the Handler's address
 * as the creation parameter; HandlerProc stores it in GWLP_USERDATA on WM_NCCREATE and calls it
 * from that message on. The window keeps only the address, so the Handler must outlive it.
 */
#pragma once
// Windows for tests whose procedure is a std::function given at creation (through lpCreateParams).
// A handler that returns nullopt leaves the message to DefWindowProc.

#include <functional>
#include <optional>

#include "win/messages.h"
#include "win/window.h"
#include "win/window_class.h"

namespace win::testing {

using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline LRESULT HandlerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  // Null before WM_NCCREATE and for a window made without a handler; DefWindowProc then answers.
  auto* handler = reinterpret_cast<Handler*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (handler && *handler) {
    if (std::optional<LRESULT> answer = (*handler)(hwnd, message, wParam, lParam)) return *answer;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

inline const char* TestClassName() {
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = HandlerProc;
    wc.cbWndExtra = 16;
    wc.lpszClassName = "M7TestWindow";
    return RegisterClass(wc) != 0;
  }();
  return registered ? "M7TestWindow" : "";
}

// place holds edges, not a size: {30, 40, 230, 140} gives 200 by 100 at (30, 40).
inline HWND CreateTestWindow(Handler* handler, HWND parent = 0, DWORD style = 0, const std::string& title = "",
                             RECT place = {0, 0, 100, 50}, HMENU id = 0) {
  return CreateWindowEx(0, TestClassName(), title, style, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, parent, id, 0, handler);
}

}  // namespace win::testing
