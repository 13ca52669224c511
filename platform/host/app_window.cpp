/*
 * Makes a zero-sized popup window under a shared class name and removes it again, unregistering
 * the class only if this object registered it.
 */
#include "host/app_window.h"

#include "rtl/exception.h"
#include "win/last_error.h"
#include "win/window.h"
#include "win/window_class.h"

namespace host {

AppWindow::AppWindow(const std::string& title) {
  win::WNDCLASS existing;
  if (!win::GetClassInfo(0, kAppWindowClassName, &existing)) {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &win::DefWindowProc;
    wc.lpszClassName = kAppWindowClassName;
    registeredClass_ = win::RegisterClass(wc) != 0;
  }
  handle_ = win::CreateWindowEx(0, kAppWindowClassName, title, win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (handle_ == 0) {
    // The destructor does not run when a constructor throws, so the class registration has to be
    // undone here.
    if (registeredClass_) win::UnregisterClass(kAppWindowClassName, 0);
    throw rtl::Exception("Cannot create the application window (error " + std::to_string(win::GetLastError()) +
                         ")");
  }
}

AppWindow::~AppWindow() {
  // The window goes first, since Windows refuses to unregister a class that still has windows.
  win::DestroyWindow(handle_);
  if (registeredClass_) win::UnregisterClass(kAppWindowClassName, 0);
}

}  // namespace host
