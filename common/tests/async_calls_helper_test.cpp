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

constexpr win::UINT kAskMainThread = win::WM_APP + 7;

win::LRESULT MainThreadAnswerProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return message == kAskMainThread ? 7 : win::DefWindowProc(hwnd, message, wParam, lParam);
}

// A call that needs the main thread to end: the main thread's wait answers it. Without the answer the
// send gives up after two seconds.
TEST(AsyncCallsHelperTest, WaitingOnTheMainThreadAnswersWhatACallSendsToIt) {
  win::WNDCLASS wc;
  wc.lpfnWndProc = &MainThreadAnswerProc;
  wc.lpszClassName = "TKeeperWaitTarget";
  win::RegisterClass(wc);
  const win::HWND target = win::CreateWindow("TKeeperWaitTarget", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr);
  ASSERT_NE(target, 0u);
  TAsyncCallPool pool;
  TAsyncCallsHelper helper(pool);
  std::atomic<uintptr_t> answer{0};
  helper.Add(pool.Invoke([&] {
    uintptr_t result = 0;
    win::SendMessageTimeout(target, kAskMainThread, 0, 0, win::SMTO_NORMAL, 2000, &result);
    answer = result;
  }));
  helper.WaitAll();
  EXPECT_EQ(answer, 7u);
  win::DestroyWindow(target);
  win::UnregisterClass("TKeeperWaitTarget", 0);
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
