/*
 * Recognises a control's window by its window procedure and reads the control's pointer from the
 * window's user data.
 */
#include "vcl/controls/find_control.h"

#include "vcl/controls/win_control.h"
#include "win/window.h"

namespace vcl {

// The procedure every control's window has (win_control_handle.cpp).
win::LRESULT ControlWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

TWinControl* FindControl(win::HWND handle) {
  if (!win::IsWindow(handle)) return nullptr;
  auto procedure = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(handle, win::GWLP_WNDPROC));
  // Other windows may keep anything in their user data, so it is read only after this test.
  if (procedure != &ControlWindowProc) return nullptr;
  return reinterpret_cast<TWinControl*>(win::GetWindowLongPtr(handle, win::GWLP_USERDATA));
}

}  // namespace vcl
