/*
 * Builds a recursive lock from an owner and a depth count guarded by a briefly held mutex; threads
 * wait on the condition variable, not on the mutex.
 */
#include "rtl/critical_section.h"

namespace rtl {

void CriticalSection::Enter() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!OwnedByCallerLocked()) {
    released_.wait(lock, [this] { return depth_ == 0; });
    owner_ = std::this_thread::get_id();
  }
  ++depth_;
}

bool CriticalSection::TryEnter() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (depth_ > 0 && !OwnedByCallerLocked()) return false;
  owner_ = std::this_thread::get_id();
  ++depth_;
  return true;
}

void CriticalSection::Leave() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!OwnedByCallerLocked()) throw ELockError("Critical section left by a thread that does not own it");
    // Only the outermost Leave clears the owner and wakes a waiter.
    if (--depth_ > 0) return;
    owner_ = std::thread::id();
  }
  released_.notify_one();
}

}  // namespace rtl
