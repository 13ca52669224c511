#include "common/sync_task/sync_workers.h"

#include <list>
#include <memory>
#include <mutex>

#include "rtl/clock.h"
#include "rtl/thread.h"

namespace common {

namespace {

constexpr uint32_t kPollMs = 10;

struct Workers {
  std::mutex lock;
  std::list<std::unique_ptr<rtl::Thread>> threads;

  // Frees the ended workers (their threads are joined at once); returns how many still run.
  size_t FreeEnded() {
    std::lock_guard guard(lock);
    threads.remove_if([](const std::unique_ptr<rtl::Thread>& thread) { return thread->Finished(); });
    return threads.size();
  }
};

Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

}  // namespace

void StartSyncWorker(std::function<void()> body) {
  Workers& workers = TheWorkers();
  workers.FreeEnded();
  auto thread = std::make_unique<rtl::Thread>(std::move(body), true);
  thread->Start();
  std::lock_guard guard(workers.lock);
  workers.threads.push_back(std::move(thread));
}

size_t WaitForSyncWorkers(uint32_t timeoutMs) {
  Workers& workers = TheWorkers();
  const uint32_t start = rtl::GetTickCount();
  size_t running = workers.FreeEnded();
  while (running > 0 && rtl::GetTickCount() - start < timeoutMs) {
    rtl::Sleep(kPollMs);
    running = workers.FreeEnded();
  }
  std::lock_guard guard(workers.lock);
  for (std::unique_ptr<rtl::Thread>& thread : workers.threads) thread.release();
  workers.threads.clear();
  return running;
}

}  // namespace common
