/*
 * Polls the control's rectangle on a worker thread and sends the balloon a message when it
 * changes. The send waits for the balloon's thread, so Stop keeps answering messages until the
 * worker has finished.
 */
#include "controls/position_check_thread.h"

#include "rtl/clock.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace controls {

namespace {

bool SameRect(const win::RECT& a, const win::RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TPostionCheckThread::TPostionCheckThread(win::HWND balloonWindow, win::HWND controlWindow)
    : balloonWindow_(balloonWindow), controlWindow_(controlWindow) {
  win::GetWindowRect(controlWindow_, &lastSeen_);
}

// Stops here, while the members that Execute reads still exist.
TPostionCheckThread::~TPostionCheckThread() { Stop(); }

void TPostionCheckThread::Stop() {
  Terminate();
  if (!Started()) return;
  while (!Finished()) {
    win::MSG msg;
    win::PeekMessage(&msg, 0, 0, 0, win::PM_NOREMOVE);  // answers sends from the checker
    rtl::Sleep(1);
  }
  WaitFor();
}

bool TPostionCheckThread::ControlMoved(win::RECT& now) const {
  return win::IsWindowEnabled(controlWindow_) && win::GetWindowRect(controlWindow_, &now) &&
         !SameRect(now, lastSeen_);
}

void TPostionCheckThread::Execute() {
  while (!Terminated() && win::IsWindow(balloonWindow_) && win::IsWindow(controlWindow_)) {
    win::RECT now{};
    if (ControlMoved(now)) {
      win::SendMessage(balloonWindow_, kFollowMessage, controlWindow_, 0);
      // Stores the rectangle read before the send, so a move made while the balloon was answering
      // is noticed on the next pass, which follows without a sleep.
      lastSeen_ = now;
    } else {
      rtl::Sleep(kPollMs);
    }
  }
}

}  // namespace controls
