#include "common/idle_logout_watch.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "rtl/clock.h"
#include "rtl/thread.h"
#include "win/input_info.h"
#include "win/message_queue.h"

namespace common {

namespace {

class TLogoutrThread : public rtl::Thread {
public:
  TLogoutrThread(win::HWND target, uint32_t limitMs) : target_(target), limitMs_(limitMs) { Start(); }
  ~TLogoutrThread() override {
    {
      std::lock_guard lock(pauseMutex_);
      Terminate();
    }
    wake_.notify_all();
    if (Started() && !Finished() && ThreadId() != rtl::CurrentThreadId()) WaitFor();
  }

protected:
  void Execute() override;

private:
  // A second on the clock, cut short when the watcher is stopped.
  void Pause() {
    std::unique_lock lock(pauseMutex_);
    rtl::CurrentClock().WaitFor(lock, wake_, 1000, [this] { return Terminated(); });
  }

  win::HWND target_;
  uint32_t limitMs_;
  std::mutex pauseMutex_;
  std::condition_variable wake_;
};

std::atomic<bool> running{false};
std::mutex watcherMutex;
std::unique_ptr<TLogoutrThread> watcher;  // the last one started; guarded by watcherMutex

void TLogoutrThread::Execute() {
  while (!Terminated()) {
    win::LASTINPUTINFO info;
    win::GetLastInputInfo(&info);
    uint32_t idle = rtl::GetTickCount() - info.dwTime;  // unsigned, so a wrapped tick count still works
    if (idle > limitMs_) {
      running = false;
      win::PostMessage(target_, kIdleLogoutMessage, 0, 0);
      return;
    }
    Pause();
  }
}

}  // namespace

void StartIdleLogoutWatch(win::HWND target, uint32_t limitMs) {
  std::lock_guard lock(watcherMutex);
  if (running) return;
  running = true;
  watcher.reset();  // the one that fired has ended
  watcher = std::make_unique<TLogoutrThread>(target, limitMs);
}

bool IdleLogoutWatchRunning() { return running; }

void StopIdleLogoutWatch() {
  std::lock_guard lock(watcherMutex);
  watcher.reset();
  running = false;
}

}  // namespace common
