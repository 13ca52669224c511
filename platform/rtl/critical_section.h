#pragma once
// A recursive lock: the owning thread may enter again and must leave as often as it entered.
// Leaving from a thread that does not own it raises ELockError instead of corrupting the lock.

#include <condition_variable>
#include <mutex>
#include <thread>

#include "rtl/exception.h"

namespace rtl {

class ELockError : public Exception {
public:
  using Exception::Exception;
};

class CriticalSection {
public:
  CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Enter();     // blocks (in real time) while another thread owns it
  bool TryEnter();  // enters only if free or already owned by this thread
  void Leave();

private:
  bool OwnedByCallerLocked() const { return depth_ > 0 && owner_ == std::this_thread::get_id(); }

  std::mutex mutex_;
  std::condition_variable released_;
  std::thread::id owner_;
  unsigned depth_ = 0;
};

// Holds a critical section for the lifetime of a scope.
class CriticalSectionLock {
public:
  explicit CriticalSectionLock(CriticalSection& section) : section_(section) { section_.Enter(); }
  ~CriticalSectionLock() { section_.Leave(); }
  CriticalSectionLock(const CriticalSectionLock&) = delete;
  CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
  CriticalSection& section_;
};

}  // namespace rtl
