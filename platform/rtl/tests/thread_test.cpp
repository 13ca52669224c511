/*
 * Checks how a Thread starts, ends, reports its result and keeps an exception that escapes its
 * body. A body given to the constructor runs at once unless the thread is created suspended, while
 * a subclass overrides Execute and calls Start. Bodies write to locals of the test by reference,
 * so those locals are declared before the thread and outlive it. Results are read after WaitFor or
 * the destructor has joined the thread.
 */
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "rtl/thread.h"
#include "rtl/thread_activity.h"

namespace rtl {
namespace {

TEST(ThreadTest, RunsTheBodyOnItsOwnOsThread) {
  // Plain variables are enough for both ids, because the test reads them only after WaitFor.
  long kernelId = 0;
  uint32_t reportedId = 0;
  Thread thread([&] {
    kernelId = syscall(SYS_gettid);
    reportedId = CurrentThreadId();
  });
  // Read before WaitFor, as the id must be known as soon as the constructor returns.
  const uint32_t idAfterStart = thread.ThreadId();
  thread.WaitFor();
  EXPECT_EQ(idAfterStart, static_cast<uint32_t>(kernelId));
  EXPECT_EQ(reportedId, static_cast<uint32_t>(kernelId));
  EXPECT_NE(thread.ThreadId(), CurrentThreadId());
  // On Linux the main thread's id equals the process id.
  EXPECT_EQ(CurrentThreadId(), static_cast<uint32_t>(getpid()));  // the test runs on the main thread
}

TEST(ThreadTest, WaitForReturnsTheReturnValue) {
  std::atomic<bool> waitedFor{false};
  Thread thread([&](Thread& self) {
    waitedFor = WaitUntilOtherThreadsBlock();  // the main thread is inside WaitFor by now
    self.SetReturnValue(42);
  });
  EXPECT_EQ(thread.WaitFor(), 42);
  EXPECT_TRUE(waitedFor);
  EXPECT_TRUE(thread.Finished());
  EXPECT_EQ(thread.WaitFor(), 42);  // waiting again is harmless
  EXPECT_EQ(thread.FatalException(), nullptr);
  EXPECT_EQ(thread.FatalExceptionMessage(), "");
}

TEST(ThreadTest, TerminateEndsABodyThatPollsTheFlag) {
  std::promise<void> polling;
  Thread thread([&](Thread& self) {
    polling.set_value();
    while (!self.Terminated()) std::this_thread::yield();
  });
  // The promise proves that the body is running before Finished is checked. The time limit turns a
  // body that does not start into a failed assertion instead of an endless wait here.
  ASSERT_EQ(polling.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);
  EXPECT_FALSE(thread.Finished());
  thread.Terminate();
  thread.WaitFor();
  EXPECT_TRUE(thread.Terminated());
  EXPECT_TRUE(thread.Finished());
}

TEST(ThreadTest, DestroyingARunningThreadTerminatesAndJoinsIt) {
  std::atomic<bool> bodyEnded{false};
  auto thread = std::make_unique<Thread>([&](Thread& self) {
    while (!self.Terminated()) std::this_thread::yield();
    bodyEnded = true;
  });
  // The body loops until it is told to terminate, so reset returns only if the destructor sets the
  // flag, and bodyEnded is sure to be true only if it also joins.
  thread.reset();
  EXPECT_TRUE(bodyEnded);
}

class Squarer : public Thread {
public:
  explicit Squarer(int n) : n_(n) {}
  // The thread must be joined here, since Execute uses members of this class that are gone once
  // the base destructor runs. WaitFor throws on a thread that was not started, and an exception
  // leaving a destructor would end the program, hence the check.
  ~Squarer() override {
    Terminate();
    if (Started()) WaitFor();
  }
  int result = 0;

protected:
  void Execute() override {
    result = n_ * n_;
    SetReturnValue(7);
  }

private:
  int n_;
};

// Until Start the id is 0 and WaitFor throws. A second Start throws whether or not Execute has
// already finished.
TEST(ThreadTest, SubclassRunsExecuteOnceStarted) {
  Squarer squarer(12);
  EXPECT_FALSE(squarer.Started());
  EXPECT_EQ(squarer.ThreadId(), 0u);
  EXPECT_THROW(squarer.WaitFor(), EThread);

  squarer.Start();
  EXPECT_NE(squarer.ThreadId(), 0u);
  EXPECT_THROW(squarer.Start(), EThread);
  EXPECT_EQ(squarer.WaitFor(), 7);
  EXPECT_EQ(squarer.result, 144);
}

TEST(ThreadTest, CreatedSuspendedWaitsForStart) {
  std::atomic<bool> ran{false};
  Thread thread([&] { ran = true; }, true);
  ASSERT_TRUE(WaitUntilOtherThreadsBlock());  // a thread that had started would have run by now
  EXPECT_FALSE(ran);
  thread.Start();
  thread.WaitFor();
  EXPECT_TRUE(ran);
}

TEST(ThreadTest, ExceptionEscapingTheBodyIsKept) {
  struct Case {
    std::function<void()> raise;
    std::string message;
  };
  // The thrown int carries no message, so a fixed text takes its place.
  const Case cases[] = {
      {[] { throw Exception("connection lost"); }, "connection lost"},
      {[] { throw std::out_of_range("index 9"); }, "index 9"},
      {[] { throw 42; }, "Unknown exception in thread"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The value set before the exception is kept, so WaitFor gives 3; the line that sets 4 is not
    // reached.
    Thread thread([&](Thread& self) {
      self.SetReturnValue(3);
      c.raise();
      self.SetReturnValue(4);
    });
    EXPECT_EQ(thread.WaitFor(), 3);
    EXPECT_EQ(thread.FatalExceptionMessage(), c.message);
    ASSERT_NE(thread.FatalException(), nullptr);
  }

  // EAbort is kept like other exceptions, with its type, so rethrowing gives an EAbort again.
  Thread thread([] { throw EAbort("stopped"); });
  thread.WaitFor();
  EXPECT_THROW(std::rethrow_exception(thread.FatalException()), EAbort);
}

// A thread that waited for its own end would block forever, so WaitFor must throw EThread instead.
TEST(ThreadTest, AThreadCannotWaitForItself) {
  std::atomic<bool> refused{false};
  Thread thread([&](Thread& self) {
    try {
      self.WaitFor();
    } catch (const EThread&) {
      refused = true;
    }
  });
  thread.WaitFor();
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace rtl
