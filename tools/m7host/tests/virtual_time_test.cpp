// The program's virtual clock, in a child process since it stays for the rest of the process: it starts
// at the machine's time, as the gateway checks each post's date against its own, and a wait of the main
// thread takes no real time.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "rtl/clock.h"
#include "rtl/real_clock.h"
#include "rtl/tests/real_time.h"
#include "virtual_time.h"

namespace {

// How the child that ran on the virtual clock ended.
enum VirtualTimeOutcome : int { kTimeKept = 0, kStartedElsewhere = 1, kTimeStood = 2, kWaitedForReal = 3 };

constexpr double kDaySeconds = 86400;
constexpr uint32_t kWaitMs = 2 * rtl::testing::kHangGuardMs;  // waited in real time, it overruns the guard

VirtualTimeOutcome WaitTwoMinutesOnVirtualClock() {
  rtl::RealClock machine;
  m7host::RunOnVirtualClock();
  rtl::Clock& clock = rtl::CurrentClock();
  if (std::abs(clock.Now() - machine.Now()) * kDaySeconds > 1 ||
      std::abs(clock.UtcNow() - machine.UtcNow()) * kDaySeconds > 1) {
    return kStartedElsewhere;
  }
  const double before = clock.Now();
  const auto realStart = std::chrono::steady_clock::now();
  std::mutex mutex;
  std::condition_variable nobodySignals;
  std::unique_lock lock(mutex);
  clock.WaitFor(lock, nobodySignals, kWaitMs, [] { return false; });
  if ((clock.Now() - before) * kDaySeconds < kWaitMs / 1000.0 - 0.001) return kTimeStood;
  if (std::chrono::steady_clock::now() - realStart > rtl::testing::kHangGuard) return kWaitedForReal;
  return kTimeKept;
}

TEST(VirtualTimeTest, StartsAtTheMachinesTimeAndAWaitTakesNoRealTime) {
  EXPECT_EXIT(std::_Exit(WaitTwoMinutesOnVirtualClock()), ::testing::ExitedWithCode(kTimeKept), "");
}

}  // namespace
