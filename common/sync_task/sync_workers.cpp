#include "common/sync_task/sync_workers.h"

#include <list>
#include <memory>
#include <mutex>

#include "common/log_file/logger.h"
#include "rtl/clock.h"
#include "rtl/thread.h"

namespace common {

namespace {

constexpr uint32_t kPollMs = 10;
constexpr uint32_t kUnloadWaitMs = 5000;

using WorkerList = std::list<std::unique_ptr<rtl::Thread>>;

// Workers that did not end in time: never waited for again; each is freed (joined) once it has ended.
WorkerList& LetGo() {
  static auto* threads = new WorkerList;
  return *threads;
}

class Workers {
public:
  // Unloading the plug-in: a worker's code lives in it, so its workers are awaited, for a bounded time.
  ~Workers() {
    const size_t running = WaitFor(kUnloadWaitMs);
    if (running == 0) return;
    try {
      TLogger().LogFmt("%d task worker(s) still running at unload after %d ms",
                       {static_cast<int32_t>(running), static_cast<int32_t>(kUnloadWaitMs)});
    } catch (...) {
    }
  }

  void Start(std::function<void()> body) {
    FreeEnded();
    auto thread = std::make_unique<rtl::Thread>(std::move(body), true);
    thread->Start();
    std::lock_guard guard(lock_);
    threads_.push_back(std::move(thread));
  }

  size_t WaitFor(uint32_t timeoutMs) {
    const uint32_t start = rtl::GetTickCount();
    size_t running = FreeEnded();
    while (running > 0 && rtl::GetTickCount() - start < timeoutMs) {
      rtl::Sleep(kPollMs);
      running = FreeEnded();
    }
    std::lock_guard guard(lock_);
    LetGo().splice(LetGo().end(), threads_);
    return running;
  }

private:
  // Frees the ended workers, also those let go (their threads are joined at once); returns how many of
  // the others still run.
  size_t FreeEnded() {
    std::lock_guard guard(lock_);
    const auto ended = [](const std::unique_ptr<rtl::Thread>& thread) { return thread->Finished(); };
    threads_.remove_if(ended);
    LetGo().remove_if(ended);
    return threads_.size();
  }

  std::mutex lock_;
  WorkerList threads_;
};

Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

}  // namespace

void StartSyncWorker(std::function<void()> body) { TheWorkers().Start(std::move(body)); }

size_t WaitForSyncWorkers(uint32_t timeoutMs) { return TheWorkers().WaitFor(timeoutMs); }

}  // namespace common
