#include "win/thread_ids.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>

namespace win {

namespace {

// Both ids are read from the kernel once (0 = not yet): each read is a system call, and the main-thread
// check runs per database row. A forked child forgets them, since its one thread has new ids.
thread_local DWORD threadId = 0;
std::atomic<DWORD> processId{0};

void ForgetIdsInForkedChild() {
  threadId = 0;
  processId.store(0, std::memory_order_relaxed);
}

// Registered before the first id is kept, so that no fork can leave a kept id stale.
void ForgetIdsOnFork() {
  static const bool registered = pthread_atfork(nullptr, nullptr, ForgetIdsInForkedChild) == 0;
  (void)registered;
}

}  // namespace

DWORD GetCurrentThreadId() {
  if (threadId == 0) {
    ForgetIdsOnFork();
    threadId = static_cast<DWORD>(gettid());
  }
  return threadId;
}

DWORD GetCurrentProcessId() {
  DWORD id = processId.load(std::memory_order_relaxed);
  if (id == 0) {
    ForgetIdsOnFork();
    id = static_cast<DWORD>(getpid());
    processId.store(id, std::memory_order_relaxed);
  }
  return id;
}

bool IsMainThread() { return GetCurrentThreadId() == GetCurrentProcessId(); }

}  // namespace win
