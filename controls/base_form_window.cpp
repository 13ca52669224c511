/*
 * Brings a form's window to the front and lets the system move it by its title.
 */
#include "controls/base_form_window.h"

#include "vcl/kernel/input_dispatcher.h"
#include "win/messages.h"
#include "win/window.h"

namespace controls {

namespace {
constexpr win::WPARAM kMoveByCaption = 61463;
}

bool ForceForegroundWindow(win::HWND window) {
  if (win::IsIconic(window)) win::ShowWindow(window, win::SW_RESTORE);
  if (win::GetForegroundWindow() == window) return true;
  win::BringWindowToTop(window);
  win::SetForegroundWindow(window);
  // Asked again because Windows may refuse the foreground change.
  return win::GetForegroundWindow() == window;
}

void DragFormByTitle(vcl::TCustomForm& form) {
  if (form.WindowState() != vcl::wsNormal) return;
  // The pressed control holds the mouse capture; the system's move loop needs it released first.
  vcl::InputDispatcher().ReleaseCapture();
  form.Perform(win::WM_SYSCOMMAND, kMoveByCaption, 0);
}

}  // namespace controls
