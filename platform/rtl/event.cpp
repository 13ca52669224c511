#include "rtl/event.h"

namespace rtl {

Event::Event(ResetMode mode, bool initiallySet) : mode_(mode), set_(initiallySet) {}

void Event::Set() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    set_ = true;
  }
  // Every waiter re-checks; for an auto-reset event only the first to look consumes the signal.
  changed_.notify_all();
}

void Event::Reset() {
  std::lock_guard<std::mutex> guard(mutex_);
  set_ = false;
}

WaitResult Event::WaitFor(uint32_t timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  const bool released = CurrentClock().WaitFor(lock, changed_, timeoutMs, [this] { return TryConsumeLocked(); });
  return released ? WaitResult::Signaled : WaitResult::Timeout;
}

bool Event::TryConsumeLocked() {
  if (!set_) return false;
  if (mode_ == ResetMode::Auto) set_ = false;
  return true;
}

}  // namespace rtl
