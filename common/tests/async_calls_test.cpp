#include "common/async_calls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "common/async_calls_helper.h"
#include "common/common_utils.h"
#include "rtl/tests/real_time.h"
#include "rtl/tests/test_files.h"
#include "rtl/thread.h"

namespace {

// Reads the thread's messages until the condition holds or the hang guard has passed.
template <class Condition>
bool PumpCallsUntil(Condition condition) {
  const rtl::testing::Stopwatch real;
  while (!condition() && real.ElapsedMs() < rtl::testing::kHangGuardMs) common::TCommonUtils::Delay(1);
  return condition();
}

class AsyncCallsTest : public ::testing::Test {
protected:
  common::TAsyncCallPool pool_;
  common::TAsyncCallsHelper keeper_{pool_};
};

TEST_F(AsyncCallsTest, WorkRunsOnThePoolAndItsEndOnTheMainThreadOnceItReadsItsMessages) {
  const uint32_t mainThread = rtl::CurrentThreadId();
  std::atomic<uint32_t> workThread{0};
  uint32_t doneThread = 0;
  int result = 0;
  common::AsyncCall(keeper_, [&] { workThread = rtl::CurrentThreadId(); },
                    [&] {
                      doneThread = rtl::CurrentThreadId();
                      result = 42;
                    });  // the starter keeps no reference: the keeper does
  ASSERT_NE(keeper_.Chunks()[0][0], nullptr);
  keeper_.WaitAll();
  EXPECT_NE(workThread.load(), 0u);
  EXPECT_NE(workThread.load(), mainThread);
  EXPECT_EQ(result, 0);  // nothing runs on the main thread until it reads its messages
  ASSERT_TRUE(PumpCallsUntil([&] { return result == 42; }));
  EXPECT_EQ(doneThread, mainThread);
}

TEST_F(AsyncCallsTest, TheEndComesAlsoWhenTheWorkRaisedAndThePoolGoesOn) {
  bool failedEnded = false;
  std::atomic<bool> laterRan{false};
  bool laterEnded = false;
  common::AsyncCall(keeper_, [] { throw std::runtime_error("no answer"); }, [&] { failedEnded = true; });
  keeper_.WaitAll();
  common::AsyncCall(keeper_, [&] { laterRan = true; }, [&] { laterEnded = true; });
  keeper_.WaitAll();
  EXPECT_TRUE(laterRan);
  EXPECT_TRUE(PumpCallsUntil([&] { return failedEnded && laterEnded; }));
}

// A program that ends while two calls run and a third waits, as a plug-in is unloaded: the keeper cancels
// the waiting one and waits for the running ones, whose ends are dropped.
TEST(AsyncCallsUnloadTest, EndingTheModuleCancelsQueuedCallsAndAwaitsRunningOnes) {
  rtl::testing::TempFolder folder;
  const std::string helper = std::string(M7_BIN_DIR) + "/common_async_calls_unload_helper";
  const rtl::testing::Stopwatch real;
  ASSERT_EQ(std::system((helper + " " + folder.File("marker")).c_str()), 0);
  EXPECT_LT(real.ElapsedMs(), rtl::testing::kHangGuardMs);
  EXPECT_EQ(rtl::testing::ReadBytes(folder.File("marker")), "ran ran ");
}

}  // namespace
