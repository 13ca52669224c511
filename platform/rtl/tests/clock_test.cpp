#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "rtl/real_clock.h"
#include "rtl/scoped_clock.h"
#include "rtl/thread.h"
#include "rtl/virtual_clock.h"
#include "real_time.h"

namespace rtl {
namespace {

using testing::kHangGuardMs;
using testing::SleepReal;
using testing::Stopwatch;
using testing::WaitUntilReal;

constexpr double kMsPerDay = 86400000.0;
// A time-out far beyond the hang guard: waited in real time, it would fail the test.
constexpr uint32_t kLongWaitMs = 10 * kHangGuardMs;

// A condition variable with its mutex, and a flag some thread raises.
struct Signal {
  std::mutex mutex;
  std::condition_variable cv;
  bool raised = false;

  bool WaitOn(Clock& clock, uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex);
    return clock.WaitFor(lock, cv, timeoutMs, [this] { return raised; });
  }
  void Raise() {
    {
      std::lock_guard<std::mutex> guard(mutex);
      raised = true;
    }
    cv.notify_all();
  }
};

TEST(VirtualClockTest, StartsAtTheGivenLocalTimeAndOffset) {
  VirtualClock china;  // 2026-01-05 09:00 at UTC+8 is 01:00 UTC
  EXPECT_DOUBLE_EQ(china.Now(), 46027.375);
  EXPECT_DOUBLE_EQ(china.UtcNow(), 46027.041666666664);
  EXPECT_EQ(china.TickCount64(), VirtualClock::kDefaultStartTicks);
  EXPECT_EQ(china.Elapsed(), 0u);

  VirtualClock newYork(45658.5, -300, 4294967000u);  // 2025-01-01 12:00 at UTC-5 is 17:00 UTC
  EXPECT_DOUBLE_EQ(newYork.UtcNow(), 45658.708333333336);
  newYork.Advance(500);
  EXPECT_EQ(newYork.TickCount64(), 4294967500u);
  EXPECT_EQ(newYork.GetTickCount(), 204u);  // 32-bit tick count wraps like the original's
}

TEST(VirtualClockTest, SleepPollRunsInNoWallTime) {
  VirtualClock clock;
  ScopedClock installed(clock);
  const double startNow = Now();
  const uint32_t startTicks = GetTickCount();
  Stopwatch real;
  for (int i = 0; i < 60; ++i) rtl::Sleep(2000);
  EXPECT_LT(real.ElapsedMs(), kHangGuardMs);
  EXPECT_EQ(clock.Elapsed(), 120000u);
  EXPECT_EQ(GetTickCount() - startTicks, 120000u);
  EXPECT_NEAR((Now() - startNow) * 86400.0, 120.0, 1e-6);
  EXPECT_NEAR(Now(), 46027.376388888886, 1e-9);  // 09:02:00
}

TEST(VirtualClockTest, LoneWaitReturnsWithoutDelayAndMovesTimeOnlyOnTimeout) {
  struct Case {
    bool raised;
    uint32_t timeoutMs;
    bool expected;
    uint64_t elapsedAfter;
  };
  const Case cases[] = {
      {false, kLongWaitMs, false, kLongWaitMs},  // times out: time jumps to the deadline
      {false, 0, false, 0},                      // a poll never moves time
      {true, kLongWaitMs, true, 0},              // already signalled
      {true, kInfinite, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeoutMs);
    VirtualClock clock;
    Signal signal;
    signal.raised = c.raised;
    Stopwatch real;
    EXPECT_EQ(signal.WaitOn(clock, c.timeoutMs), c.expected);
    EXPECT_EQ(clock.Elapsed(), c.elapsedAfter);
    EXPECT_LT(real.ElapsedMs(), kHangGuardMs);
    EXPECT_EQ(clock.Waiters(), 0u);
  }
}

TEST(VirtualClockTest, MovingTimePastADeadlineWakesTheWaiter) {
  VirtualClock clock;
  VirtualClock::Participant self(clock);  // the waiter never moves time itself while this thread runs
  Signal signal;
  std::optional<bool> result;
  uint64_t returnedAt = 0;
  Thread waiter([&] {
    result = signal.WaitOn(clock, 5000);
    returnedAt = clock.Elapsed();
  });
  ASSERT_TRUE(WaitUntilReal([&] { return clock.Waiters() == 1; }));

  clock.Advance(4999);
  Stopwatch real;
  clock.Sleep(10);
  waiter.WaitFor();
  EXPECT_LT(real.ElapsedMs(), kHangGuardMs);
  EXPECT_EQ(result, false);
  EXPECT_EQ(returnedAt, 5009u);  // not before the deadline, and not pulled back to it
}

TEST(VirtualClockTest, ConcurrentTimeoutsExpireInDeadlineOrder) {
  // The worker's 1 s time-out comes first and raises the flag the main thread waits 10 s for; time stays
  // at 1 s while the worker runs on, however long a loaded machine keeps it from a processor.
  VirtualClock clock;
  Signal workerSignal, mainSignal;
  uint64_t workerSawElapsed = 0;
  Thread worker([&] {
    workerSignal.WaitOn(clock, 1000);
    workerSawElapsed = clock.Elapsed();
    mainSignal.Raise();
  });
  ASSERT_TRUE(WaitUntilReal([&] { return clock.Waiters() == 1; }));

  EXPECT_TRUE(mainSignal.WaitOn(clock, 10000));
  worker.WaitFor();
  EXPECT_EQ(workerSawElapsed, 1000u);
  EXPECT_EQ(clock.Elapsed(), 1000u);
}

// A waiter without limit never moves time: the main thread's own 1 s time-out is the only move.
TEST(VirtualClockTest, InfiniteWaitNeverMovesTime) {
  VirtualClock clock;
  Signal signal, never;
  std::atomic<bool> done{false};
  Thread waiter([&] {
    signal.WaitOn(clock, kInfinite);
    done = true;
  });
  ASSERT_TRUE(WaitUntilReal([&] { return clock.Waiters() == 1; }));
  EXPECT_FALSE(never.WaitOn(clock, 1000));
  EXPECT_FALSE(done);
  signal.Raise();
  waiter.WaitFor();
  EXPECT_TRUE(done);
  EXPECT_EQ(clock.Elapsed(), 1000u);
}

// Sixty one-minute time-outs of a lone waiter take no real minute: nothing else runs, so time moves at once.
TEST(VirtualClockTest, IdleTimeOutsCostNoRealTime) {
  VirtualClock clock;
  Signal never;
  Stopwatch real;
  for (int i = 0; i < 60; ++i) EXPECT_FALSE(never.WaitOn(clock, 60000));
  EXPECT_EQ(clock.Elapsed(), 3600000u);
  EXPECT_LT(real.ElapsedMs(), kHangGuardMs);
}

// Time moves only when every other thread of the process is blocked, without any marking: a worker that
// computes, or sleeps, for a while in real time holds the main thread's short time-out until it raises the
// flag; one blocked elsewhere (here on a lock the main thread holds) does not hold it.
TEST(VirtualClockTest, TimeWaitsForEveryRunningThread) {
  struct Case {
    const char* work;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"computes",
       [] {
         const Stopwatch running;
         volatile uint64_t work = 0;
         while (running.ElapsedMs() < 300) work = work + 1;  // far longer than any grace of real quiet
       }},
#ifndef __SANITIZE_THREAD__  // there a sleep counts as a wait (thread_activity.cpp)
      {"sleeps", [] { SleepReal(300); }},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.work);
    VirtualClock clock;
    Signal done;
    Thread worker([&] {
      c.run();
      done.Raise();
    });
    EXPECT_TRUE(done.WaitOn(clock, 100));
    worker.WaitFor();
    EXPECT_EQ(clock.Elapsed(), 0u);
  }

  VirtualClock clock;
  std::mutex held;
  std::unique_lock<std::mutex> holding(held);
  Thread blocked([&] { std::lock_guard<std::mutex> taken(held); });
  Signal never;
  Stopwatch real;
  EXPECT_FALSE(never.WaitOn(clock, 100));
  EXPECT_EQ(clock.Elapsed(), 100u);
  EXPECT_LT(real.ElapsedMs(), kHangGuardMs);
  holding.unlock();
  blocked.WaitFor();
}

// Work still running holds time, however long it takes in real time: busy work on another thread that
// sleeps (a child process answering looks so), and a participant thread that is not waiting on the clock.
TEST(VirtualClockTest, IdleTimeWaitsForBusyWorkAndParticipantThreads) {
  VirtualClock clock;
  VirtualClock::Participant self(clock);  // time stays while this thread sets the scene
  Signal answered;
  clock.EnterBusy();  // a request being served
  Thread server([&] {
    SleepReal(300);  // far longer than any grace of real quiet
    answered.Raise();
    clock.LeaveBusy();
  });
  EXPECT_TRUE(answered.WaitOn(clock, 100));
  server.WaitFor();
  EXPECT_EQ(clock.Elapsed(), 0u);

  // The worker's 1 s time-out comes first and raises the flag the main thread waits 10 s for: time stays
  // at 1 s while the worker, a participant, runs on, even when it is blocked outside the clock a while.
  Signal workerSignal, mainSignal;
  std::atomic<bool> workerWaiting{false};
  uint64_t workerSawElapsed = 0;
  Thread worker([&] {
    VirtualClock::Participant taking(clock);
    workerWaiting = true;
    workerSignal.WaitOn(clock, 1000);
    workerSawElapsed = clock.Elapsed();
    SleepReal(300);
    mainSignal.Raise();
  });
  ASSERT_TRUE(WaitUntilReal([&] { return workerWaiting.load() && clock.Waiters() == 1; }));
  EXPECT_TRUE(mainSignal.WaitOn(clock, 10000));
  worker.WaitFor();
  EXPECT_EQ(workerSawElapsed, 1000u);
  EXPECT_EQ(clock.Elapsed(), 1000u);
}

// A bounded lead: a time-out beyond the bound, and a sleep, wait until the real time passed catches up, so
// that the clock never runs further ahead of real time than the bound.
TEST(VirtualClockTest, BoundedLeadKeepsTimeNearRealTime) {
  VirtualClock clock;
  clock.BoundLead(200);
  Signal never;
  Stopwatch real;
  EXPECT_FALSE(never.WaitOn(clock, 150));
  EXPECT_FALSE(never.WaitOn(clock, 250));
  EXPECT_EQ(clock.Elapsed(), 400u);
  EXPECT_GE(real.ElapsedMs(), 195);
  clock.Sleep(200);
  EXPECT_EQ(clock.Elapsed(), 600u);
  EXPECT_GE(real.ElapsedMs(), 395);
}

TEST(ScopedClockTest, InstallsForTheScopeAndRestoresThePrevious) {
  Clock& original = CurrentClock();
  VirtualClock outer, inner;
  {
    ScopedClock useOuter(outer);
    EXPECT_EQ(&CurrentClock(), &outer);
    {
      ScopedClock useInner(inner);
      EXPECT_EQ(&CurrentClock(), &inner);
    }
    EXPECT_EQ(&CurrentClock(), &outer);
  }
  EXPECT_EQ(&CurrentClock(), &original);
}

// Sets TZ for the scope; a POSIX rule needs no time zone database.
class ScopedTimeZone {
public:
  explicit ScopedTimeZone(const char* rule) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", rule, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  std::optional<std::string> previous_;
};

// The system time as days since 1899-12-30, with its fraction.
double SystemDays() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count() / 86400.0 + 25569.0;
}

TEST(RealClockTest, NowFollowsTheSystemTimeAndZone) {
  struct Case {
    const char* rule;
    int offsetMinutes;
  };
  const Case cases[] = {{"UTC0", 0}, {"CST-8", 480}, {"EST+5", -300}, {"IST-5:30", 330}};
  RealClock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ScopedTimeZone zone(c.rule);
    // Read between two system readings with their fractions, so a busy machine cannot push it past a
    // whole-second boundary.
    const double offset = c.offsetMinutes / 1440.0;
    const double slack = 0.01 / 86400.0;
    const double before = SystemDays();
    const double utc = clock.UtcNow();
    const double local = clock.Now();
    const double after = SystemDays();
    EXPECT_GE(utc, before - slack);
    EXPECT_LE(utc, after + slack);
    EXPECT_GE(local, before + offset - slack);
    EXPECT_LE(local, after + offset + slack);
  }
}

TEST(RealClockTest, TicksAreMonotonicAndFollowRealTime) {
  RealClock clock;
  uint64_t previous = clock.TickCount64();
  for (int i = 0; i < 10000; ++i) {
    const uint64_t now = clock.TickCount64();
    ASSERT_GE(now, previous);
    previous = now;
  }
  const uint64_t before = clock.TickCount64();
  SleepReal(20);
  EXPECT_GE(clock.TickCount64() - before, 20u);
  EXPECT_LT(clock.TickCount64() - before, static_cast<uint64_t>(kHangGuardMs));
}

TEST(RealClockTest, SleepAndTimedWaitTakeRealTime) {
  RealClock clock;
  Stopwatch slept;
  clock.Sleep(30);
  EXPECT_GE(slept.ElapsedMs(), 30);

  Signal signal;
  Stopwatch waited;
  EXPECT_FALSE(signal.WaitOn(clock, 40));
  EXPECT_GE(waited.ElapsedMs(), 40);
}

}  // namespace
}  // namespace rtl
