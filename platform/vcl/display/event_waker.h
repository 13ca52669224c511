#pragma once
// Watches the X connection's socket on a thread of its own and posts a message to a window of the UI
// thread when input waits there, so that every message loop (Run, a modal loop, ProcessMessages) reads X
// events as it reads posted messages and timers. After a post it waits until the UI thread has read what
// was there (Rearm), so that the same bytes are not announced twice. The thread makes no Xlib call.

#include <atomic>
#include <thread>

#include "win/types.h"

namespace vcl::display {

class EventWaker {
public:
  EventWaker(int fd, win::HWND target, win::UINT message);
  ~EventWaker();  // stops the thread
  EventWaker(const EventWaker&) = delete;
  EventWaker& operator=(const EventWaker&) = delete;

  // The UI thread has read the socket empty: announce the next input (nothing to tell the watcher while
  // it has announced nothing since the last rearm).
  void Rearm();

private:
  void Watch();
  void Signal(char command);

  int fd_;
  win::HWND target_;
  win::UINT message_;
  int control_[2] = {-1, -1};  // the UI thread's commands to the watcher: rearm, quit
  std::atomic<bool> announced_{false};  // posted since the last rearm
  std::thread thread_;
};

}  // namespace vcl::display
