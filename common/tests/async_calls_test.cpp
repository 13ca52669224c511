#include "common/async_calls.h"

#include <gtest/gtest.h>

#include <atomic>

#include "common/common_utils.h"
#include "rtl/event.h"
#include "rtl/thread.h"

namespace {

// Dispatches the thread's messages until the condition holds or a wall-clock second has passed.
template <class Condition>
bool PumpUntil(Condition condition) {
  for (int round = 0; round < 1000 && !condition(); ++round) common::TCommonUtils::Delay(1);
  return condition();
}

TEST(AsyncCallsTest, WorkRunsOnItsThreadAndTheEndIsDeliveredOnTheMainThread) {
  const uint32_t mainThread = rtl::CurrentThreadId();
  std::atomic<uint32_t> workThread{0};
  uint32_t doneThread = 0;
  int result = 0;
  common::AsyncCallPtr call = common::AsyncCall([&] { workThread = rtl::CurrentThreadId(); },
                                                [&] {
                                                  doneThread = rtl::CurrentThreadId();
                                                  result = 42;
                                                });
  call->WaitFor();
  EXPECT_NE(workThread.load(), mainThread);
  EXPECT_EQ(result, 0);  // nothing runs on the main thread until it reads its messages
  ASSERT_TRUE(PumpUntil([&] { return call->Delivered(); }));
  EXPECT_EQ(doneThread, mainThread);
  EXPECT_EQ(result, 42);
}

TEST(AsyncCallsTest, KeeperHoldsCallsUntilTheyEnd) {
  common::TAsyncCallsHelper keeper;
  rtl::Event release(rtl::Event::ResetMode::Manual);
  std::atomic<bool> ran{false};
  keeper.Add(common::AsyncCall([&] {
    release.WaitFor(rtl::kInfinite);
    ran = true;
  }));  // the starter keeps no reference
  EXPECT_EQ(keeper.Count(), 1u);
  release.Set();
  EXPECT_TRUE(keeper.WaitAndRelease(5000));
  EXPECT_TRUE(ran);
  EXPECT_EQ(keeper.Count(), 0u);
}

TEST(AsyncCallsTest, ReleaseGivesUpOnACallThatDoesNotEnd) {
  common::TAsyncCallsHelper keeper;
  rtl::Event release(rtl::Event::ResetMode::Manual);
  auto call = common::AsyncCall([&] { release.WaitFor(rtl::kInfinite); });
  keeper.Add(call);
  EXPECT_FALSE(keeper.WaitAndRelease(50));
  EXPECT_EQ(keeper.Count(), 0u);
  EXPECT_TRUE(call->Terminated());
  release.Set();
  call->WaitFor();
}

}  // namespace
