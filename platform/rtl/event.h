#pragma once
// An event object within the process. A manual-reset event stays set and releases every waiter until
// Reset; an auto-reset event is consumed by the one waiter it releases, so each Set releases exactly one
// waiter (or the next one to arrive). Time-outs run on the current clock.

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "rtl/clock.h"

namespace rtl {

enum class WaitResult { Signaled, Timeout };

class Event {
public:
  enum class ResetMode { Manual, Auto };

  explicit Event(ResetMode mode, bool initiallySet = false);
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  // Waits until the event is set or timeoutMs passes on the current clock; kInfinite waits without
  // limit, 0 only tests the state. Releasing an auto-reset event resets it.
  WaitResult WaitFor(uint32_t timeoutMs = kInfinite);

private:
  bool TryConsumeLocked();

  const ResetMode mode_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_;
};

}  // namespace rtl
