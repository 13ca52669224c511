/*
 * Checks how TSyncTaskHelper runs a method on a worker thread, waits for it up to a time-out and
 * reports a code and a message. Time-outs are measured on a virtual clock, while methods that must
 * outlast them block on a promise and end in real time. Such a test therefore releases its method
 * and waits for the workers with the virtual clock taken out, before the locals the worker uses
 * are destroyed. One further test runs a separate program to see what happens to workers when a
 * process ends, and the last fixture repeats the time-out checks across a tick counter wrap.
 */
#include "common/sync_task/sync_task_helper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <future>
#include <limits>
#include <thread>

#include "common/sync_task/sync_task_mgr.h"
#include "common/sync_task/sync_workers.h"
#include "rtl/exception.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/real_time.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "win/message_queue.h"

namespace common {
namespace {

// Upper bound in real milliseconds for released workers to end. The tests expect none left, so the
// full wait is spent only when a worker hangs.
constexpr uint32_t kWorkerEndMs = 10000;

// A method that runs until the test lets it go, as a slow download would.
class HeldMethod {
public:
  // The returned method keeps a pointer to this object, so the object must outlive the worker. It
  // can run only once, because a promise hands out its future a single time. Message and code are
  // set after the release, which in the time-out tests is too late to reach the helper.
  TSyncTask::Method Method(int32_t code) {
    return [this, code](std::string& message, int32_t) {
      release_.get_future().wait();
      message = "late";
      return code;
    };
  }
  // May come before the worker starts waiting, since the promise keeps the value. A second call
  // would throw.
  void Release() { release_.set_value(); }

private:
  std::promise<void> release_;
};

// Released workers end in real time, which a virtual clock's instant sleeps would overtake.
size_t WaitForSyncWorkersInRealTime(rtl::Clock& testClock) {
  rtl::SetClock(nullptr);
  const size_t running = WaitForSyncWorkers(kWorkerEndMs);
  // The test clock has to go back in, as the fixture's ScopedClock is still in force and later
  // steps read the time from it.
  rtl::SetClock(&testClock);
  return running;
}

class SyncTaskHelperTest : public ::testing::Test {
protected:
  // Runs while clock_ still exists, and fails the test that left a worker behind instead of
  // letting it disturb the next one.
  void TearDown() override { EXPECT_EQ(WaitForSyncWorkersInRealTime(clock_), 0u); }

  // Declared before scoped_, so that the clock is built first and destroyed last; scoped_ refers
  // to it.
  rtl::VirtualClock clock_;
  rtl::ScopedClock scoped_{clock_};
};

TEST_F(SyncTaskHelperTest, TheMethodsCodeAndMessageComeBackAndItsTaskLeavesTheManager) {
  // The manager is shared by the whole program, so the tests compare with the count at the start
  // instead of with zero.
  const size_t tasksBefore = GetSyncTaskMgr().Count();
  // Type 1 runs the method given by SetMethod, type 0 the task given by SetTask; type 2 is
  // refused.
  TSyncTaskHelper helper(1);
  helper.SetTimeout(5000);
  helper.SetMethod([](std::string& message, int32_t param) {
    message = "下载完成 " + std::to_string(param);
    return 0;
  });
  EXPECT_EQ(helper.Execute(), 0);
  // The trailing 0 is the param the method received, so the message also shows which value Execute
  // passes on.
  EXPECT_EQ(helper.Message(), "下载完成 0");
  EXPECT_EQ(GetSyncTaskMgr().Count(), tasksBefore);
}

TEST_F(SyncTaskHelperTest, ATimeOutGivesMinusTwoAndTheWorkersLaterEndChangesNothing) {
  const size_t tasksBefore = GetSyncTaskMgr().Count();
  HeldMethod held;
  TSyncTaskHelper helper(1);
  helper.SetTimeout(500);
  helper.SetMethod(held.Method(0));
  const uint64_t start = clock_.Elapsed();

  EXPECT_EQ(helper.Execute(), -2);
  // The wait must last longer than the 500 ms set and may overrun by at most 100 ms.
  EXPECT_GT(clock_.Elapsed() - start, 500u);
  EXPECT_LE(clock_.Elapsed() - start, 600u);
  EXPECT_EQ(helper.Message(), "执行类 [TSyncTask] 中的方法超时，当前设置的超时时间 [500 ms]");
  EXPECT_EQ(GetSyncTaskMgr().Count(), tasksBefore + 1);  // the worker still holds it

  held.Release();
  EXPECT_EQ(WaitForSyncWorkersInRealTime(clock_), 0u);
  EXPECT_TRUE(helper.Task()->Finished());
  // The method has by now returned 0 and set "late"; code and message must still be those of the
  // time-out.
  EXPECT_EQ(helper.ResultCode(), -2);
  EXPECT_EQ(helper.Message(), "执行类 [TSyncTask] 中的方法超时，当前设置的超时时间 [500 ms]");
}

TEST_F(SyncTaskHelperTest, MessageTwelveEightyRestartsTheFullTimeOut) {
  HeldMethod held;
  TSyncTaskHelper helper(1);
  helper.SetTimeout(1000);
  // Atomic because the worker thread writes it and the test thread reads it.
  std::atomic<uint64_t> restartedBy{0};
  const TSyncTask::Method wait = held.Method(0);
  helper.SetMethod([&](std::string& message, int32_t param) {
    // Uses up 900 of the 1000 ms before asking for the restart. A restart that only went on with
    // the remainder would end about 100 ms later, not a full 1000 ms later.
    clock_.Advance(900);
    win::SendMessage(helper.Window(), kRestartSyncTimeoutMessage, 0, 0);
    restartedBy = clock_.Elapsed();
    return wait(message, param);
  });

  EXPECT_EQ(helper.Execute(), -2);
  EXPECT_GE(restartedBy.load(), 900u);
  // The window is 1000 ms after the restart, give or take 100: with a restart at 900, Execute ends
  // between 1800 and 2000.
  EXPECT_GT(clock_.Elapsed(), restartedBy + 900);
  EXPECT_LE(clock_.Elapsed(), restartedBy + 1100);
  held.Release();
  // The worker still uses this test's locals: it ends before they go.
  EXPECT_EQ(WaitForSyncWorkersInRealTime(clock_), 0u);
}

TEST_F(SyncTaskHelperTest, TypeTwoIsRefusedWithoutStartingAThread) {
  std::atomic<bool> ran{false};
  TSyncTaskHelper helper(2);
  helper.SetTimeout(1000);
  helper.SetMethod([&](std::string&, int32_t) {
    ran = true;
    return 0;
  });
  EXPECT_EQ(helper.Execute(), -3);
  EXPECT_EQ(helper.Message(), "参数错误，请检查 FsyncType 参数值：[2]");
  EXPECT_EQ(helper.Task(), nullptr);
  // Gives a wrongly started worker time to finish before ran is read; otherwise the last check
  // could pass merely by being early.
  EXPECT_EQ(WaitForSyncWorkersInRealTime(clock_), 0u);
  EXPECT_FALSE(ran);
}

TEST_F(SyncTaskHelperTest, AMethodThatRaisesIsAFailureWithItsTextInTheMessage) {
  TSyncTaskHelper helper(1);
  helper.SetTimeout(1000);
  // The return type is spelled out because a body that only throws would be deduced as void, which
  // does not fit a method returning a code.
  helper.SetMethod([](std::string&, int32_t) -> int32_t { throw rtl::Exception("磁盘已满"); });
  EXPECT_EQ(helper.Execute(), -1);
  EXPECT_EQ(helper.Message(), "ClassName:[TSyncTask],Funcname:[doSysTask],err:[磁盘已满]");
}

TEST_F(SyncTaskHelperTest, TypeZeroRunsTheTaskItHoldsAndRaisesWithoutOne) {
  TSyncTaskHelper helper(0);
  helper.SetTimeout(1000);
  // Type 0 makes no task of its own, so running it before SetTask raises, and the result code is
  // then -1.
  EXPECT_THROW(helper.Execute(), rtl::Exception);
  EXPECT_EQ(helper.ResultCode(), -1);

  auto task = std::make_shared<TSyncTask>([](std::string& message, int32_t) {
    message = "own";
    return 7;
  });
  helper.SetTask(task);
  // The task's own code comes back unchanged, even one that is neither 0 nor negative.
  EXPECT_EQ(helper.Execute(), 7);
  EXPECT_EQ(helper.Message(), "own");
  EXPECT_EQ(helper.Task(), task);
}

TEST_F(SyncTaskHelperTest, NegativeAndHugeTimeOuts) {
  TSyncTaskHelper quick(1);
  // The largest time-out must not overflow into a short one when it is combined with the current
  // time. The minute's sleep below passes on the virtual clock, not in real time.
  quick.SetTimeout(std::numeric_limits<int32_t>::max());
  quick.SetMethod([](std::string&, int32_t) {
    rtl::Sleep(60000);
    return 0;
  });
  EXPECT_EQ(quick.Execute(), 0);

  HeldMethod held;
  TSyncTaskHelper negative(1);
  // A negative time-out ends the wait at once instead of being read as a huge unsigned number, and
  // the message shows it as set.
  negative.SetTimeout(-5);
  negative.SetMethod(held.Method(0));
  const uint64_t start = clock_.Elapsed();
  EXPECT_EQ(negative.Execute(), -2);
  EXPECT_LE(clock_.Elapsed() - start, 100u);
  EXPECT_EQ(negative.Message(), "执行类 [TSyncTask] 中的方法超时，当前设置的超时时间 [-5 ms]");
  held.Release();
  // The worker still uses this test's locals: it ends before they go.
  EXPECT_EQ(WaitForSyncWorkersInRealTime(clock_), 0u);
}

TEST_F(SyncTaskHelperTest, TheWaitForWorkersIsBoundedAndCountsTheOnesStillRunning) {
  HeldMethod held;
  TSyncTaskHelper helper(1);
  // Zero gives up at once, which leaves a running worker for the wait below to count.
  helper.SetTimeout(0);
  helper.SetMethod(held.Method(0));
  EXPECT_EQ(helper.Execute(), -2);
  const uint64_t start = clock_.Elapsed();
  // Called directly, so the 300 ms pass on the virtual clock while the held worker cannot end; the
  // result is the number still running.
  EXPECT_EQ(WaitForSyncWorkers(300), 1u);
  EXPECT_GE(clock_.Elapsed() - start, 300u);
  const std::shared_ptr<TSyncTask> task = helper.Task();
  held.Release();
  while (!task->Finished()) std::this_thread::yield();  // the worker let go still ends on its own
}

// The bound is the log's: the wait gave up after its 5 s on the worker that runs for ten minutes; the hang
// guard (over ten times that wait) catches an unbounded one.
TEST(SyncWorkersUnloadTest, EndingTheProgramAwaitsItsWorkersForABoundedTimeAndLogsTheOnesLeft) {
  namespace fs = std::filesystem;
  rtl::testing::TempFolder folder;
  const std::string helper = std::string(M7_BIN_DIR) + "/common_sync_workers_unload_helper";
  const rtl::testing::Stopwatch real;
  ASSERT_EQ(std::system((helper + " " + folder.File("marker")).c_str()), 0);
  EXPECT_LT(real.ElapsedMs(), rtl::testing::kHangGuardMs);
  // The marker is written 300 ms after its worker starts, so its text shows that the ending
  // program waited for that worker.
  EXPECT_EQ(rtl::testing::ReadBytes(folder.File("marker")), "ended");

  std::string logged;
  const fs::path logFolder = fs::path(M7_BIN_DIR) / "Log";
  for (const auto& entry : fs::directory_iterator(logFolder)) {
    if (entry.path().filename().string().starts_with("common_sync_workers_unload_helper_")) {
      logged += rtl::testing::ReadBytes(entry.path().string());
      // Removed once read, so that a later run does not take in this run's log lines.
      fs::remove(entry.path());
    }
  }
  // With an error code argument, remove reports a folder that is not empty instead of throwing.
  std::error_code ignored;
  fs::remove(logFolder, ignored);  // only when nothing else is in it
  EXPECT_TRUE(logged.ends_with("[Information] 1 task worker(s) still running at unload after 5000 ms\r\n"))
      << logged;
}

// The tick counter wraps 150 ms after the wait begins.
class SyncTaskTickWrapTest : public ::testing::Test {
protected:
  void TearDown() override { EXPECT_EQ(WaitForSyncWorkersInRealTime(clock_), 0u); }

  rtl::VirtualClock clock_{rtl::VirtualClock::kDefaultStart, rtl::VirtualClock::kDefaultUtcOffsetMinutes,
                           0xFFFFFFFFull - 150};
  rtl::ScopedClock scoped_{clock_};
};

// The method ends at 300 ms, after the wrap but well within the 1000 ms. An elapsed time
// miscounted at the wrap would show up as -2 instead of 0.
TEST_F(SyncTaskTickWrapTest, TheWaitDoesNotEndEarly) {
  TSyncTaskHelper finishing(1);
  finishing.SetTimeout(1000);
  finishing.SetMethod([](std::string&, int32_t) {
    rtl::Sleep(300);
    return 0;
  });
  EXPECT_EQ(finishing.Execute(), 0);
}

// The opposite error: 500 ms counted across the wrap must end in the same 500 to 600 ms window as
// without one.
TEST_F(SyncTaskTickWrapTest, TheWaitDoesNotEndLate) {
  HeldMethod held;
  TSyncTaskHelper stuck(1);
  stuck.SetTimeout(500);
  stuck.SetMethod(held.Method(0));
  const uint64_t start = clock_.Elapsed();
  EXPECT_EQ(stuck.Execute(), -2);
  EXPECT_GT(clock_.Elapsed() - start, 500u);
  EXPECT_LE(clock_.Elapsed() - start, 600u);
  held.Release();
  // The worker still uses this test's locals: it ends before they go.
  EXPECT_EQ(WaitForSyncWorkersInRealTime(clock_), 0u);
}

}  // namespace
}  // namespace common
