#pragma once
#include "rtl/clock.h"

namespace rtl {

// The machine's clock: wall time from the system, ticks from the monotonic clock.
class RealClock : public Clock {
public:
  double Now() override;
  double UtcNow() override;
  uint64_t TickCount64() override;
  void Sleep(uint32_t ms) override;
  bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint32_t timeoutMs,
               const std::function<bool()>& pred) override;
};

}  // namespace rtl
