#include "common/async_calls_helper.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"

namespace common {
namespace {

// A call that stays running until the test lets it go.
struct HeldWork {
  std::atomic<bool> release{false};
  std::atomic<int> running{0};
  std::atomic<int> mostAtOnce{0};
  std::atomic<int> ran{0};

  std::function<void()> Work() {
    return [this] {
      const int now = ++running;
      int seen = mostAtOnce.load();
      while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
      }
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      --running;
      ++ran;
    };
  }
};

TEST(AsyncCallsHelperTest, SixtyFirstCallOpensSecondChunkAndNoneIsLostOnTwoWorkers) {
  TAsyncCallPool pool;
  TAsyncCallsHelper helper(pool);
  HeldWork held;
  std::vector<PooledCallPtr> added;
  for (int i = 0; i < 62; ++i) {
    added.push_back(pool.Invoke(held.Work()));
    helper.Add(added.back());
  }
  ASSERT_EQ(helper.Chunks().size(), 2u);
  EXPECT_EQ(helper.Chunks()[0][59], added[59]);
  EXPECT_EQ(helper.Chunks()[1][0], added[60]);
  EXPECT_EQ(helper.Chunks()[1][1], added[61]);
  EXPECT_EQ(helper.CountInCurrentChunk(), 2u);

  // Both workers hold a call before any ends: never more than two run at once.
  while (held.running < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  held.release = true;
  helper.WaitAll();
  EXPECT_EQ(held.ran, 62);
  EXPECT_EQ(held.mostAtOnce, TAsyncCallsHelper::kPoolThreads);
  EXPECT_EQ(helper.Chunks().size(), 1u);
  EXPECT_EQ(helper.CountInCurrentChunk(), 0u);
}

TEST(AsyncCallsHelperTest, CancelAllDropsQueuedCallsAndWaitsForRunningOnes) {
  TAsyncCallPool pool;
  TAsyncCallsHelper helper(pool);
  HeldWork held;
  for (int i = 0; i < 5; ++i) helper.Add(pool.Invoke(held.Work()));
  while (held.running < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    held.release = true;
  });
  helper.CancelAll();
  releaser.join();
  EXPECT_EQ(held.ran, 2);
  EXPECT_EQ(held.running, 0);
}

TEST(AsyncCallsHelperTest, PoolCounterThatNeverCatchesUpIsAwaitedTwentySecondsOnTheClock) {
  rtl::VirtualClock clock;
  rtl::ScopedClock scoped(clock);
  TAsyncCallPool pool;
  TAsyncCallsHelper helper(pool);
  // A finished call the pool never counted: the counters stay apart.
  auto foreign = std::make_shared<TPooledCall>([] {});
  foreign->CancelInvocation();
  helper.Add(foreign);
  const uint64_t before = clock.Elapsed();
  helper.WaitAll();
  EXPECT_GE(clock.Elapsed() - before, TAsyncCallsHelper::kCounterWaitMs);
  EXPECT_LT(clock.Elapsed() - before, TAsyncCallsHelper::kCounterWaitMs + 50);
}

TEST(AsyncCallPoolTest, ThreadLimitIsCutToTheCap) {
  TAsyncCallPool pool;
  pool.SetMaxThreads(1000);
  EXPECT_EQ(pool.MaxThreads(), TAsyncCallPool::kThreadCap);
  pool.SetMaxThreads(0);
  EXPECT_EQ(pool.MaxThreads(), 1);
}

}  // namespace
}  // namespace common
