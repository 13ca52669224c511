/*
 * Supplies wall time as a day count with the time of day as its fraction, along with ticks,
 * sleeping and waiting. Callers reach a clock through CurrentClock, which gives the one installed
 * by SetClock or else a shared real clock. The installed pointer is the state that threads share,
 * and it is atomic.
 */
#include "rtl/real_clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "rtl/date_time.h"

namespace rtl {

namespace {

constexpr double kUnixEpochDay = 25569.0;  // 1970-01-01 as a day count from 1899-12-30

int64_t UnixMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

RealClock& TheRealClock() {
  static RealClock* clock = new RealClock;  // never destroyed: threads may still ask the time after statics
  return *clock;
}

// Null stands for the real clock. The pointer is not owned, so an installed clock must outlive its
// use.
std::atomic<Clock*> current{nullptr};

}  // namespace

double RealClock::UtcNow() {
  return kUnixEpochDay + static_cast<double>(UnixMillis()) / static_cast<double>(kMsPerDay);
}

double RealClock::Now() {
  int64_t ms = UnixMillis();
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is in seconds east of UTC for this very instant, daylight saving included: 3600 adds
  // 3,600,000 ms.
  const int64_t localMs = ms + static_cast<int64_t>(local.tm_gmtoff) * 1000;
  return kUnixEpochDay + static_cast<double>(localMs) / static_cast<double>(kMsPerDay);
}

uint64_t RealClock::TickCount64() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RealClock::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool RealClock::WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint32_t timeoutMs,
                        const std::function<bool()>& pred) {
  // kInfinite must not reach wait_for, which would treat it as an ordinary timeout.
  if (timeoutMs == kInfinite) {
    cv.wait(lock, pred);
    return true;
  }
  return cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
}

Clock& CurrentClock() {
  // Acquire pairs with the release in SetClock, so a thread that sees the pointer also sees the
  // clock's finished construction.
  Clock* clock = current.load(std::memory_order_acquire);
  return clock ? *clock : TheRealClock();
}

void SetClock(Clock* clock) { current.store(clock, std::memory_order_release); }

}  // namespace rtl
