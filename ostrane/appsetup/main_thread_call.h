#pragma once
// Calls a worker makes on the main thread while the main thread waits for it in a message loop (the
// unpack's message box). Without such a waiting loop the call runs where it is made.

#include <functional>

namespace ostrane {

// Runs call on the main thread and returns when it is done.
void CallOnMainThread(const std::function<void()>& call);

// The waiting loop of the main thread: registered while it runs, it runs the calls waiting for it.
class MainThreadCallPump {
public:
  MainThreadCallPump();
  ~MainThreadCallPump();
  MainThreadCallPump(const MainThreadCallPump&) = delete;
  MainThreadCallPump& operator=(const MainThreadCallPump&) = delete;

  void RunWaitingCalls();
};

}  // namespace ostrane
