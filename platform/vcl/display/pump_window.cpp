/*
 * Runs two callbacks from the message loop through a hidden window of no size: one on a registered
 * wake message, one on a timer. The window's user data holds the object, which is how the static
 * procedure finds its callbacks.
 */
#include "vcl/display/pump_window.h"

#include "rtl/exception.h"
#include "win/messages.h"
#include "win/timer.h"
#include "win/window.h"
#include "win/window_class.h"

namespace vcl::display {

namespace {

constexpr char kPumpWindowClass[] = "M7DisplayPump";
constexpr win::UINT_PTR kTickTimer = 1;

void RegisterPumpClass(win::WNDPROC procedure) {
  win::WNDCLASS wc;
  // The class outlives the object, so a later PumpWindow finds it here and does not register it
  // again.
  if (win::GetClassInfo(0, kPumpWindowClass, &wc)) return;
  wc = win::WNDCLASS{};
  wc.lpfnWndProc = procedure;
  wc.lpszClassName = kPumpWindowClass;
  win::RegisterClass(wc);
}

}  // namespace

win::UINT PumpWindow::WakeMessage() {
  static const win::UINT message = win::RegisterWindowMessage("M7DisplayEventsWaiting");
  return message;
}

PumpWindow::PumpWindow(std::function<void()> onWake, std::function<void()> onTick, unsigned tickMs)
    : onWake_(std::move(onWake)), onTick_(std::move(onTick)) {
  RegisterPumpClass(&PumpWindow::Procedure);
  handle_ = win::CreateWindowEx(0, kPumpWindowClass, "", win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (!handle_) throw rtl::Exception("Cannot make the display's message window");
  // Until this is set the procedure sees a null self and leaves messages to DefWindowProc. The
  // timer starts afterwards, so its ticks find the object.
  win::SetWindowLongPtr(handle_, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
  if (tickMs > 0) win::SetTimer(handle_, kTickTimer, tickMs, nullptr);
}

PumpWindow::~PumpWindow() {
  win::KillTimer(handle_, kTickTimer);
  // Messages that arrive during DestroyWindow then no longer reach the dying object.
  win::SetWindowLongPtr(handle_, win::GWLP_USERDATA, 0);
  win::DestroyWindow(handle_);
}

win::LRESULT PumpWindow::Procedure(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  auto* self = reinterpret_cast<PumpWindow*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
  if (self && msg == WakeMessage()) {
    self->onWake_();
    return 0;
  }
  if (self && msg == win::WM_TIMER && wParam == kTickTimer) {
    self->onTick_();
    return 0;
  }
  return win::DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace vcl::display
