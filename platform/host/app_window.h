#pragma once
// The host application's own window, the handle that plug-ins take as their application's (the original's
// hidden "TApplication" window). Created on the calling thread, which must also destroy it.

#include <string>

#include "win/types.h"

namespace host {

inline constexpr char kAppWindowClassName[] = "TApplication";

class AppWindow {
public:
  // Registers the class when nobody has yet; raises rtl::Exception when the window cannot be made.
  explicit AppWindow(const std::string& title);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  win::HWND Handle() const { return handle_; }

private:
  bool registeredClass_ = false;
  win::HWND handle_ = 0;
};

}  // namespace host
