#pragma once
// A hidden window of the UI thread through which the message loop drives the display: the event waker's
// message reads the X events waiting, and a timer, where one is asked for, brings the windows in line
// with forms changed by anything else (the display itself follows them whenever the UI thread goes idle).

#include <functional>

#include "win/types.h"

namespace vcl::display {

class PumpWindow {
public:
  // tickMs 0: no timer.
  PumpWindow(std::function<void()> onWake, std::function<void()> onTick, unsigned tickMs);
  ~PumpWindow();
  PumpWindow(const PumpWindow&) = delete;
  PumpWindow& operator=(const PumpWindow&) = delete;

  win::HWND Handle() const { return handle_; }
  // The message the event waker posts.
  static win::UINT WakeMessage();

private:
  static win::LRESULT Procedure(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

  std::function<void()> onWake_;
  std::function<void()> onTick_;
  win::HWND handle_ = 0;
};

}  // namespace vcl::display
