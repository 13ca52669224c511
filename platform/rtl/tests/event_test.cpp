#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "rtl/event.h"
#include "rtl/scoped_clock.h"
#include "rtl/thread.h"
#include "rtl/virtual_clock.h"
#include "rtl/thread_activity.h"
#include "real_time.h"

namespace rtl {
namespace {

using testing::kHangGuardMs;
using testing::Stopwatch;

class EventOnVirtualClock : public ::testing::Test {
protected:
  ~EventOnVirtualClock() override {
    // Releases waiters left behind by a failed check, so the test fails instead of hanging.
    for (auto& waiter : waiters_)
      while (!waiter->Finished()) {
        shared_->Set();
        std::this_thread::yield();
      }
  }

  // Creates the event that `count` threads then wait for without limit.
  Event& StartWaiters(Event::ResetMode mode, int count) {
    shared_.emplace(mode);
    for (int i = 0; i < count; ++i)
      waiters_.push_back(std::make_unique<Thread>([this] {
        if (shared_->WaitFor(kInfinite) == WaitResult::Signaled) ++released_;
      }));
    EXPECT_TRUE(WaitUntilOtherThreadsBlock());
    EXPECT_EQ(clock_.Waiters(), static_cast<size_t>(count));
    return *shared_;
  }

  VirtualClock clock_;
  ScopedClock installed_{clock_};
  std::atomic<int> released_{0};
  std::optional<Event> shared_;
  std::vector<std::unique_ptr<Thread>> waiters_;
};

// Ten times the hang guard: waited in real time, it would fail the test.
TEST_F(EventOnVirtualClock, TimedWaitTimesOutAtOnce) {
  Event event(Event::ResetMode::Auto);
  Stopwatch real;
  EXPECT_EQ(event.WaitFor(10 * kHangGuardMs), WaitResult::Timeout);
  EXPECT_LT(real.ElapsedMs(), kHangGuardMs);
  EXPECT_EQ(clock_.Elapsed(), 10u * kHangGuardMs);
}

// The worker runs for real while the main thread waits: time holds until it has set the event, however
// slowly a loaded machine starts it.
TEST_F(EventOnVirtualClock, SetByAWorkerInRealTimeIsSeenBeforeTheVirtualTimeout) {
  Event event(Event::ResetMode::Manual);
  Thread worker([&] { event.Set(); });
  EXPECT_EQ(event.WaitFor(10000), WaitResult::Signaled);
  EXPECT_EQ(clock_.Elapsed(), 0u);
  worker.WaitFor();
}

TEST_F(EventOnVirtualClock, AutoResetReleasesOneWaiterPerSet) {
  Event& event = StartWaiters(Event::ResetMode::Auto, 2);

  event.Set();
  ASSERT_TRUE(WaitUntilOtherThreadsBlock());  // the released waiter has ended, the other waits again
  EXPECT_EQ(released_, 1);
  EXPECT_EQ(event.WaitFor(0), WaitResult::Timeout);  // consumed by the released waiter

  event.Set();
  for (auto& waiter : waiters_) waiter->WaitFor();
  EXPECT_EQ(released_, 2);
  EXPECT_EQ(event.WaitFor(0), WaitResult::Timeout);
}

TEST_F(EventOnVirtualClock, ManualResetReleasesAllAndStaysSetUntilReset) {
  Event& event = StartWaiters(Event::ResetMode::Manual, 2);

  event.Set();
  for (auto& waiter : waiters_) waiter->WaitFor();
  EXPECT_EQ(released_, 2);
  EXPECT_EQ(event.WaitFor(0), WaitResult::Signaled);
  EXPECT_EQ(event.WaitFor(100), WaitResult::Signaled);
  event.Reset();
  EXPECT_EQ(event.WaitFor(0), WaitResult::Timeout);
  EXPECT_EQ(clock_.Elapsed(), 0u);
}

TEST_F(EventOnVirtualClock, InitialStateIsHonoured) {
  struct Case {
    Event::ResetMode mode;
    WaitResult secondWait;
  };
  const Case cases[] = {{Event::ResetMode::Auto, WaitResult::Timeout}, {Event::ResetMode::Manual, WaitResult::Signaled}};
  for (const Case& c : cases) {
    Event set(c.mode, true);
    EXPECT_EQ(set.WaitFor(0), WaitResult::Signaled);
    EXPECT_EQ(set.WaitFor(0), c.secondWait);
    Event unset(c.mode, false);
    EXPECT_EQ(unset.WaitFor(0), WaitResult::Timeout);
  }
}

TEST(EventOnRealClock, TimedWaitTakesRealTime) {
  Event event(Event::ResetMode::Auto);
  Stopwatch real;
  EXPECT_EQ(event.WaitFor(40), WaitResult::Timeout);
  EXPECT_GE(real.ElapsedMs(), 40);
}

}  // namespace
}  // namespace rtl
