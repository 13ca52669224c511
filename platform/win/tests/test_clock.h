#pragma once
// A virtual clock for tests: time moves only when asked, when someone sleeps, or when a finite wait has
// given other threads a few real milliseconds and then jumps to its deadline.

#include <chrono>
#include <mutex>

#include "rtl/clock.h"

namespace win::testing {

class TestClock : public rtl::Clock {
public:
  static constexpr uint64_t kStartTick = 5'000'000;

  TestClock() { rtl::SetClock(this); }
  ~TestClock() override { rtl::SetClock(nullptr); }

  double Now() override { return 45000.0 + static_cast<double>(TickCount64()) / 86'400'000.0; }
  double UtcNow() override { return Now() - 8.0 / 24.0; }
  uint64_t TickCount64() override {
    std::lock_guard lock(mutex_);
    return ticks_;
  }
  void Sleep(uint32_t ms) override { Advance(ms); }
  void Advance(uint64_t ms) {
    std::lock_guard lock(mutex_);
    ticks_ += ms;
  }
  bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint32_t timeoutMs,
               const std::function<bool()>& pred) override {
    if (timeoutMs == rtl::kInfinite) {
      cv.wait(lock, pred);
      return true;
    }
    uint64_t deadline = TickCount64() + timeoutMs;
    if (cv.wait_for(lock, std::chrono::milliseconds(3), pred)) return true;
    {
      std::lock_guard clockLock(mutex_);
      if (ticks_ < deadline) ticks_ = deadline;
    }
    return pred();
  }

private:
  std::mutex mutex_;
  uint64_t ticks_ = kStartTick;
};

}  // namespace win::testing
