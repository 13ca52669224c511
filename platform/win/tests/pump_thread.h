#pragma once
// A thread that owns one test window and runs a message loop until WM_QUIT reaches it.

#include <future>
#include <thread>

#include "test_window.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/thread_ids.h"

namespace win::testing {

class PumpThread {
public:
  explicit PumpThread(Handler* handler) {
    std::promise<HWND> created;
    thread_ = std::thread([this, handler, &created] {
      threadId_ = GetCurrentThreadId();
      created.set_value(CreateTestWindow(handler));
      MSG msg;
      while (GetMessage(&msg, 0, 0, 0) > 0) DispatchMessage(&msg);
    });
    hwnd_ = created.get_future().get();
  }
  ~PumpThread() {
    PostThreadMessage(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND hwnd() const { return hwnd_; }
  DWORD threadId() const { return threadId_; }

private:
  std::thread thread_;
  HWND hwnd_ = 0;
  DWORD threadId_ = 0;
};

}  // namespace win::testing
