#include "common/async_calls_helper.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "rtl/scoped_clock.h"
#include "rtl/tests/real_time.h"
#include "rtl/tests/thread_sleeps.h"
#include "rtl/virtual_clock.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"
#include "win/window_class.h"

namespace common {
namespace {

// Calls that stay running until the test lets them go.
struct HeldWork {
  std::mutex mutex;
  std::condition_variable changed;
  bool release = false;
  std::atomic<int> running{0};
  std::atomic<int> mostAtOnce{0};
  std::atomic<int> ran{0};

  std::function<void()> Work() {
    return [this] {
      std::unique_lock lock(mutex);
      const int now = ++running;
      mostAtOnce = std::max(mostAtOnce.load(), now);
      changed.notify_all();
      changed.wait(lock, [this] { return release; });
      --running;
      ++ran;
    };
  }
  // Whether count calls run at once within a minute (a guard: they start at once).
  bool WaitRunning(int count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::minutes(1), [&] { return running >= count; });
  }
  void Release() {
    std::lock_guard lock(mutex);
    release = true;
    changed.notify_all();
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
  ASSERT_TRUE(held.WaitRunning(2));
  held.Release();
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
  std::vector<PooledCallPtr> calls;
  for (int i = 0; i < 5; ++i) {
    calls.push_back(pool.Invoke(held.Work()));
    helper.Add(calls.back());
  }
  ASSERT_TRUE(held.WaitRunning(2));
  // The pool takes its queue in order: the first two run, the others wait. CancelAll cancels from the last
  // call back, so once the third is cancelled it goes on to wait for the running ones, let go then.
  std::thread releaser([&] {
    auto cancelled = std::async(std::launch::async, [&] { calls[2]->WaitFor(); });
    EXPECT_EQ(cancelled.wait_for(std::chrono::minutes(1)), std::future_status::ready);
    held.Release();
  });
  helper.CancelAll();
  releaser.join();
  EXPECT_EQ(held.ran, 2);
  EXPECT_EQ(held.running, 0);
}

// A finished call the pool never counted: the counters stay apart until the pool counts another.
void AddUncountedCall(TAsyncCallsHelper& helper) {
  auto foreign = std::make_shared<TPooledCall>([] {});
  foreign->CancelInvocation();
  helper.Add(foreign);
}

TEST(AsyncCallsHelperTest, PoolCounterThatNeverCatchesUpIsAwaitedTwentySecondsOnTheClock) {
  rtl::VirtualClock clock;
  rtl::ScopedClock scoped(clock);
  TAsyncCallPool pool;
  TAsyncCallsHelper helper(pool);
  AddUncountedCall(helper);
  const uint64_t before = clock.Elapsed();
  helper.WaitAll();
  EXPECT_GE(clock.Elapsed() - before, TAsyncCallsHelper::kCounterWaitMs);
  EXPECT_LT(clock.Elapsed() - before, TAsyncCallsHelper::kCounterWaitMs + 50);
}

// The wait ends when the pool counts the call it lagged behind, not at its limit, and steps no time
// meanwhile (the other thread holds virtual time while it takes its time to count).
TEST(AsyncCallsHelperTest, PoolCounterIsAwaitedUntilItChanges) {
  rtl::VirtualClock clock;
  rtl::ScopedClock scoped(clock);
  TAsyncCallPool pool;
  TAsyncCallsHelper helper(pool);
  AddUncountedCall(helper);
  std::thread counter([&] {
    rtl::BusyScope busy;
    rtl::testing::SleepReal(rtl::testing::kQuietMs);
    pool.Invoke([] {});
  });
  const uint64_t before = clock.Elapsed();
  helper.WaitAll();
  EXPECT_EQ(clock.Elapsed(), before);
  counter.join();
  EXPECT_EQ(pool.CallCount(), 1u);
}

constexpr win::UINT kAskMainThread = win::WM_APP + 7;

win::LRESULT MainThreadAnswerProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return message == kAskMainThread ? 7 : win::DefWindowProc(hwnd, message, wParam, lParam);
}

// A keeper on the main thread, which has a window that answers kAskMainThread with 7.
class AsyncCallsHelperMainThreadTest : public ::testing::Test {
protected:
  void SetUp() override {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &MainThreadAnswerProc;
    wc.lpszClassName = kClass;
    win::RegisterClass(wc);
    target = win::CreateWindow(kClass, "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr);
    ASSERT_NE(target, 0u);
  }
  void TearDown() override {
    win::DestroyWindow(target);
    win::UnregisterClass(kClass, 0);
  }

  static constexpr char kClass[] = "TKeeperWaitTarget";
  win::HWND target = 0;
  TAsyncCallPool pool;
  TAsyncCallsHelper helper{pool};
};

// A call that needs the main thread to end: the main thread's wait answers it. Without the answer the
// send gives up after two seconds.
TEST_F(AsyncCallsHelperMainThreadTest, WaitingOnTheMainThreadAnswersWhatACallSendsToIt) {
  std::atomic<uintptr_t> answer{0};
  helper.Add(pool.Invoke([&] {
    uintptr_t result = 0;
    win::SendMessageTimeout(target, kAskMainThread, 0, 0, win::SMTO_NORMAL, 2000, &result);
    answer = result;
  }));
  helper.WaitAll();
  EXPECT_EQ(answer, 7u);
}

// In real time: a call that takes its time and asks the main thread midway. The main thread answers and
// otherwise sleeps until the call ends; a message posted to it meanwhile stays for its own loop.
TEST_F(AsyncCallsHelperMainThreadTest, TheMainThreadSleepsUntilTheCallEndsAndAnswersMeanwhile) {
  std::atomic<win::LRESULT> answer{0};
  helper.Add(pool.Invoke([&] {
    rtl::testing::SleepReal(rtl::testing::kQuietMs);
    win::PostMessage(target, kAskMainThread, 1, 0);
    answer = win::SendMessage(target, kAskMainThread, 0, 0);
    rtl::testing::SleepReal(rtl::testing::kQuietMs);
  }));
  const uint64_t sleepsBefore = rtl::testing::SleepsOfThisThread();
  helper.WaitAll();
  EXPECT_LE(rtl::testing::SleepsOfThisThread() - sleepsBefore, rtl::testing::kFewSleeps);
  EXPECT_EQ(answer, 7);
  win::MSG posted{};
  ASSERT_TRUE(win::PeekMessage(&posted, target, 0, 0, win::PM_REMOVE));
  EXPECT_EQ(posted.wParam, 1u);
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
