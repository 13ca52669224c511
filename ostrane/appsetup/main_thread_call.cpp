/*
 * Passes a worker's function to the main thread through one process-wide queue and blocks the
 * worker until it has run. Calls are queued only while a MainThreadCallPump exists. Queueing wakes
 * nobody, so the pump's owner has to call RunWaitingCalls from its loop.
 */
#include "ostrane/appsetup/main_thread_call.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "win/thread_ids.h"

namespace ostrane {

namespace {

// Lives on the waiting worker's stack; the queued pointer stays valid because the worker does not
// return before done is set.
struct WaitingCall {
  const std::function<void()>* call;
  bool done = false;
};

struct CallQueue {
  std::mutex mutex;
  std::condition_variable doneChanged;
  int pumps = 0;
  std::deque<WaitingCall*> calls;
};

CallQueue& Queue() {
  static CallQueue* queue = new CallQueue();  // lives until the process ends, as its workers may
  return *queue;
}

}  // namespace

void CallOnMainThread(const std::function<void()>& call) {
  CallQueue& queue = Queue();
  std::unique_lock<std::mutex> lock(queue.mutex);
  if (win::IsMainThread() || queue.pumps == 0) {
    lock.unlock();
    call();
    return;
  }
  WaitingCall waiting{&call};
  queue.calls.push_back(&waiting);
  queue.doneChanged.wait(lock, [&] { return waiting.done; });
}

MainThreadCallPump::MainThreadCallPump() {
  std::lock_guard<std::mutex> lock(Queue().mutex);
  ++Queue().pumps;
}

MainThreadCallPump::~MainThreadCallPump() {
  {
    std::lock_guard<std::mutex> lock(Queue().mutex);
    --Queue().pumps;
  }
  RunWaitingCalls();  // those queued before the count dropped
}

void MainThreadCallPump::RunWaitingCalls() {
  CallQueue& queue = Queue();
  std::unique_lock<std::mutex> lock(queue.mutex);
  while (!queue.calls.empty()) {
    WaitingCall* waiting = queue.calls.front();
    queue.calls.pop_front();
    // The lock is released during the call, so other workers can queue meanwhile and the call may
    // itself use CallOnMainThread.
    lock.unlock();
    (*waiting->call)();
    lock.lock();
    waiting->done = true;
    queue.doneChanged.notify_all();
  }
}

}  // namespace ostrane
