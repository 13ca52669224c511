/*
 * Tests events, mutexes and the waits on them, within one process and across processes.
 * Parameterised tests run the same checks on unnamed objects and on named ones in shared memory;
 * later tests cover waits on several objects, bad handles, duplication, names, a dying owner
 * process and the clock that waits use. Ownership of a mutex belongs to a thread, so many checks
 * ask from a second thread whether it is held. Where a test needs a thread to be blocked first, it
 * waits for that state instead of sleeping, and waits that should succeed carry a long limit that
 * turns a hang into a failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

#include "peer_process.h"
#include "rtl/clock.h"
#include "rtl/tests/real_time.h"
#include "rtl/thread_activity.h"
#include "win/event.h"
#include "win/kernel_object.h"
#include "win/mutex.h"
#include "win/wait.h"

using namespace win;
using namespace win::testing;
using namespace std::chrono_literals;

namespace {

// Closes its handle at the end of the scope, also when an ASSERT leaves the test early. Don't copy
// one: both copies would close the same handle.
struct Owned {
  HANDLE handle;
  ~Owned() { CloseHandle(handle); }
  operator HANDLE() const { return handle; }
};

// Shows whether the calling thread holds a mutex. Asking from the caller itself would just add a
// level, while another thread with 0 ms gets WAIT_TIMEOUT if it is held. With releaseIfTaken false
// the helper thread ends still owning the mutex, which abandons it. The join comes before the
// result is read.
DWORD WaitFromOtherThread(HANDLE object, DWORD ms, bool releaseIfTaken = true) {
  DWORD result = WAIT_FAILED;
  std::thread other([&] {
    result = WaitForSingleObject(object, ms);
    if (releaseIfTaken && (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED_0)) {
      ReleaseMutex(object);
    }
  });
  other.join();
  return result;
}

// Rounds down to whole milliseconds, one reason why the lower bounds in the tests sit a little
// under the requested wait.
std::chrono::milliseconds TimeSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since);
}

// Events and mutexes behave alike whether they live in this process (unnamed) or in shared memory (named).
class Scope : public ::testing::TestWithParam<bool> {
protected:
  // The parameter picks the kind: true gives a name and so a shared object, false an empty name
  // and a local one.
  std::string Name() const { return GetParam() ? UniqueName("sync") : ""; }
};

using EventTest = Scope;
using MutexTest = Scope;

TEST_P(EventTest, ManualResetStaysSignaledUntilReset) {
  Owned event{CreateEvent(TRUE, FALSE, Name())};
  ASSERT_NE(event.handle, 0u);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  ASSERT_TRUE(SetEvent(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  // The second wait succeeds too, as a wait does not use up a manual-reset signal.
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  ASSERT_TRUE(ResetEvent(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST_P(EventTest, AutoResetLetsOneWaiterThroughPerSet) {
  // Auto-reset and already set: the first wait uses up the signal, so the second one times out.
  Owned event{CreateEvent(FALSE, TRUE, Name())};
  ASSERT_NE(event.handle, 0u);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);

  std::atomic<int> woken{0};
  auto waiter = [&] {
    if (WaitForSingleObject(event, rtl::testing::kHangGuardMs) == WAIT_OBJECT_0) {
      ++woken;
    }
  };
  std::thread first(waiter);
  std::thread second(waiter);
  ASSERT_TRUE(rtl::WaitUntilOtherThreadsBlock());  // both wait
  ASSERT_TRUE(SetEvent(event));
  ASSERT_TRUE(rtl::WaitUntilOtherThreadsBlock());  // the one let through has ended, the other waits on
  // One set must wake one of the two waiters, whichever it is; the second set wakes the other.
  EXPECT_EQ(woken, 1);
  ASSERT_TRUE(SetEvent(event));
  first.join();
  second.join();
  EXPECT_EQ(woken, 2);
  // Two sets were used up by two waiters, so no signal may be left over.
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST_P(MutexTest, IsOwnedRecursivelyByOneThread) {
  // Creation with TRUE counts as the first level and the wait below adds another, so it takes two
  // releases before another thread can get the mutex.
  Owned mutex{CreateMutex(TRUE, Name())};
  ASSERT_NE(mutex.handle, 0u);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // a second level

  BOOL releasedByOther = TRUE;
  DWORD otherError = 0;
  std::thread other([&] {
    releasedByOther = ReleaseMutex(mutex);
    // The last error is kept per thread, so it has to be read in the thread whose call failed.
    otherError = GetLastError();
  });
  other.join();
  EXPECT_FALSE(releasedByOther);
  EXPECT_EQ(otherError, ERROR_NOT_OWNER);

  EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_TIMEOUT);
  ASSERT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_TIMEOUT);
  ASSERT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_OBJECT_0);
  // The other thread took the mutex and gave it back, so it is free and the main thread has
  // nothing left to release.
  EXPECT_FALSE(ReleaseMutex(mutex));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
}

TEST_P(MutexTest, WaiterTakesItWhenReleased) {
  Owned mutex{CreateMutex(TRUE, Name())};
  ASSERT_NE(mutex.handle, 0u);
  DWORD result = WAIT_FAILED;
  BOOL released = FALSE;
  std::thread waiter([&] {
    result = WaitForSingleObject(mutex, rtl::testing::kHangGuardMs);
    released = ReleaseMutex(mutex);
  });
  ASSERT_TRUE(rtl::WaitUntilOtherThreadsBlock());  // the waiter is inside its wait
  ASSERT_TRUE(ReleaseMutex(mutex));
  waiter.join();
  EXPECT_EQ(result, WAIT_OBJECT_0);
  EXPECT_TRUE(released);
}

TEST_P(MutexTest, ThreadThatEndsOwningItAbandonsIt) {
  Owned mutex{CreateMutex(FALSE, Name())};
  ASSERT_NE(mutex.handle, 0u);
  // Taken and not released: the thread is gone when this returns, and the next wait has to report
  // that.
  EXPECT_EQ(WaitFromOtherThread(mutex, 0, false), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(mutex, rtl::testing::kHangGuardMs), WAIT_ABANDONED_0);
  EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_TIMEOUT);  // now ours
  ASSERT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // abandoned only once
  EXPECT_TRUE(ReleaseMutex(mutex));
}

TEST_P(MutexTest, FailedWaitForAllGivesBackOnlyTheLevelItTook) {
  Owned mutex{CreateMutex(TRUE, Name())};
  Owned unset{CreateEvent(TRUE, FALSE)};
  ASSERT_NE(mutex.handle, 0u);
  HANDLE handles[] = {mutex, unset};
  // The mutex starts at level 1. As its owner this thread could take level 2, but the unset event
  // makes the wait fail, and it must end at level 1 again: still held, and free after a single
  // release.
  EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_TIMEOUT);  // still ours
  ASSERT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_OBJECT_0);
}

// Bool() runs each test twice, with false for unnamed and true for named objects.
INSTANTIATE_TEST_SUITE_P(UnnamedAndNamed, EventTest, ::testing::Bool());
INSTANTIATE_TEST_SUITE_P(UnnamedAndNamed, MutexTest, ::testing::Bool());

TEST(WaitForMultipleObjectsTest, AnyReturnsTheLowestSignaledIndex) {
  Owned manual{CreateEvent(TRUE, FALSE)};
  Owned first{CreateEvent(FALSE, TRUE)};
  Owned second{CreateEvent(FALSE, TRUE, UniqueName("any"))};
  HANDLE handles[] = {manual, first, second};
  // Index 0 is unset, so index 1 answers although 2 is set as well. That uses up just the signal
  // of 1: the next wait returns 2, and the third finds nothing set.
  EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_TIMEOUT);

  std::thread setter([&] {
    EXPECT_TRUE(rtl::WaitUntilOtherThreadsBlock());  // the main thread is inside its wait
    // This event is named while the others are local, so a blocked wait over both kinds must
    // notice a signal from the shared one.
    SetEvent(second);
  });
  EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, rtl::testing::kHangGuardMs), WAIT_OBJECT_0 + 2);
  setter.join();

  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 80), WAIT_TIMEOUT);
  EXPECT_GE(TimeSince(start), 75ms);
}

TEST(WaitForMultipleObjectsTest, AllTakesEveryObjectAtOnceOrNone) {
  Owned autoReset{CreateEvent(FALSE, TRUE)};
  Owned mutex{CreateMutex(FALSE)};
  Owned gate{CreateEvent(TRUE, FALSE, UniqueName("all"))};
  HANDLE handles[] = {autoReset, mutex, gate};

  auto start = std::chrono::steady_clock::now();
  // The event and the mutex could be taken, but the closed gate fails the wait. Neither may be
  // kept: the mutex is checked next, the event's signal by the later wait that succeeds.
  EXPECT_EQ(WaitForMultipleObjects(3, handles, TRUE, 60), WAIT_TIMEOUT);
  EXPECT_GE(TimeSince(start), 55ms);
  EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_OBJECT_0);  // the failed wait left the mutex free

  std::thread opener([&] {
    EXPECT_TRUE(rtl::WaitUntilOtherThreadsBlock());  // the main thread is inside its wait
    SetEvent(gate);
  });
  EXPECT_EQ(WaitForMultipleObjects(3, handles, TRUE, rtl::testing::kHangGuardMs), WAIT_OBJECT_0);  // the auto-reset event kept its signal
  opener.join();
  // Success takes everything together: the auto-reset signal is used up and the mutex now belongs
  // to this thread.
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(mutex));
}

TEST(WaitForMultipleObjectsTest, AllReportsAnAbandonedMutexByIndex) {
  Owned event{CreateEvent(TRUE, TRUE)};
  Owned mutex{CreateMutex(FALSE)};
  EXPECT_EQ(WaitFromOtherThread(mutex, 0, false), WAIT_OBJECT_0);
  HANDLE handles[] = {event, mutex};
  // The 1 is the mutex's place in the array. The wait still succeeded, so this thread owns the
  // mutex and has to release it.
  EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, rtl::testing::kHangGuardMs), WAIT_ABANDONED_0 + 1);
  EXPECT_TRUE(ReleaseMutex(mutex));
}

TEST(KernelObjectTest, BadHandlesAndArgumentsFailCleanly) {
  // Closed at once, so this number was a valid handle but no longer is.
  HANDLE stale = CreateEvent(TRUE, FALSE);
  ASSERT_TRUE(CloseHandle(stale));
  Owned event{CreateEvent(TRUE, FALSE)};
  Owned mutex{CreateMutex(FALSE)};

  for (HANDLE bad : {HANDLE{0}, INVALID_HANDLE_VALUE, stale}) {
    SCOPED_TRACE(bad);
    // Cleared before each call, so an error left by an earlier one cannot pass for this one's.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WaitForSingleObject(bad, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    for (auto call : {SetEvent, ResetEvent, ReleaseMutex, CloseHandle}) {
      SetLastError(ERROR_SUCCESS);
      EXPECT_FALSE(call(bad));
      EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
  }
  SetLastError(ERROR_SUCCESS);
  // Live handles of the wrong kind must fail just like invalid ones.
  EXPECT_FALSE(SetEvent(mutex));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(ReleaseMutex(event));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  HANDLE twice[] = {event, event};
  HANDLE many[MAXIMUM_WAIT_OBJECTS + 1] = {};
  std::fill(std::begin(many), std::end(many), event.handle);
  // Four bad requests: no objects, no array, one object more than the limit, and the same handle
  // twice when waiting for all.
  for (auto [count, handles, all] : {std::tuple{DWORD{0}, &twice[0], FALSE}, {2, nullptr, FALSE},
                                     {MAXIMUM_WAIT_OBJECTS + 1, &many[0], FALSE}, {2, &twice[0], TRUE}}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WaitForMultipleObjects(count, handles, all, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_TIMEOUT);  // a handle twice is fine for "any"
}

TEST(KernelObjectTest, DuplicateRefersToTheSameObjectAndOutlivesTheSource) {
  HANDLE original = CreateEvent(TRUE, FALSE);
  HANDLE copy = 0;
  // Closing the source is part of this call, so "original" is dead afterwards and the copy alone
  // keeps the event alive.
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), original, GetCurrentProcess(), &copy, 0, FALSE,
                              DUPLICATE_SAME_ACCESS | DUPLICATE_CLOSE_SOURCE));
  EXPECT_NE(copy, original);
  EXPECT_FALSE(CloseHandle(original));  // closed by the duplication
  Owned event{copy};
  HANDLE second = 0;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), copy, GetCurrentProcess(), &second, 0, FALSE, 0));
  // Set through one handle, which is then closed, and seen through the other: the signal belongs
  // to the event, not to a handle.
  ASSERT_TRUE(SetEvent(second));
  ASSERT_TRUE(CloseHandle(second));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
}

TEST(NamedObjectTest, CreatingAnExistingNameOpensItAndKindsShareTheNamespace) {
  std::string name = UniqueName("shared");
  HANDLE created = CreateEvent(TRUE, FALSE, name);
  ASSERT_NE(created, 0u);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // This asks for an auto-reset event that is already set, but gets the existing one. So the wait
  // below times out until SetEvent, and afterwards two waits in a row succeed, which an auto-reset
  // event would not allow.
  HANDLE again = CreateEvent(FALSE, TRUE, name);  // reset mode and state of the existing event stay
  ASSERT_NE(again, 0u);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE opened = OpenEvent(EVENT_ALL_ACCESS, FALSE, name);
  ASSERT_NE(opened, 0u);
  EXPECT_EQ(WaitForSingleObject(again, 0), WAIT_TIMEOUT);
  ASSERT_TRUE(SetEvent(opened));
  EXPECT_EQ(WaitForSingleObject(again, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(created, 0), WAIT_OBJECT_0);

  // The name is taken by an event, so asking for a mutex fails with an invalid handle instead of
  // making a second object or reporting a missing name.
  EXPECT_EQ(CreateMutex(FALSE, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  struct stat info {};
  ASSERT_EQ(stat(SharedMemoryPath(name).c_str(), &info), 0);
  // The shared memory may be read and written by its owning user and by nobody else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The name lives as long as some handle is open. After the last one is closed, opening it fails
  // and the file behind it is gone.
  for (HANDLE handle : {created, again, opened}) {
    CloseHandle(handle);
  }
  EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_NE(stat(SharedMemoryPath(name).c_str(), &info), 0);
}

TEST(NamedObjectTest, OpeningAMissingNameFails) {
  std::string name = UniqueName("missing");
  EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(NamedMutexAcrossProcessesTest, OwnerProcessThatDiesAbandonsIt) {
  std::string name = UniqueName("abandon");
  // Created before the peer starts, because the peer opens the mutex by name and fails if it does
  // not exist.
  HANDLE mutex = CreateMutex(FALSE, name);
  ASSERT_NE(mutex, 0u);
  pid_t peer = StartPeer({"abandon", name});
  ASSERT_GT(peer, 0);
  // The peer takes the mutex and exits without releasing it. Waiting for its end first makes sure
  // that the owner is dead when the mutex is asked for.
  ASSERT_EQ(WaitPeer(peer), 0);

  EXPECT_EQ(WaitForSingleObject(mutex, rtl::testing::kHangGuardMs), WAIT_ABANDONED_0);
  EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_TIMEOUT);
  ASSERT_TRUE(ReleaseMutex(mutex));
  // Abandonment is reported once; after a proper release the mutex behaves normally again.
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  ASSERT_TRUE(ReleaseMutex(mutex));
  CloseHandle(mutex);

  struct stat info {};  // the dead peer's share does not keep the segment alive
  EXPECT_NE(stat(SharedMemoryPath(name).c_str(), &info), 0);
}

// Time passes only in waits that time out, which jump to their end.
class JumpingClock : public rtl::Clock {
public:
  double Now() override { return 0; }
  double UtcNow() override { return 0; }
  uint64_t TickCount64() override { return ticks; }
  void Sleep(uint32_t ms) override { ticks += ms; }
  // Does not block and uses neither the lock nor the condition variable. If the condition is not
  // met, the clock moves on by the full timeout and the condition is checked once more, so a wait
  // of any length ends at once.
  bool WaitFor(std::unique_lock<std::mutex>&, std::condition_variable&, uint32_t timeoutMs,
               const std::function<bool()>& pred) override {
    if (pred()) {
      return true;
    }
    ticks += timeoutMs;
    return pred();
  }
  std::atomic<uint64_t> ticks{0};
};

TEST(WaitClockTest, LocalWaitsRunOnTheRtlClockAndSharedOnesInRealTime) {
  JumpingClock clock;
  // The clock is set for the whole process and points at a local variable, so it must be reset
  // before the test returns. That is why the checks below are EXPECT: an ASSERT would leave early
  // and skip the reset.
  rtl::SetClock(&clock);
  Owned local{CreateEvent(TRUE, FALSE)};
  Owned shared{CreateEvent(TRUE, FALSE, UniqueName("clock"))};

  // Ten times the hang guard: waited in real time, it would fail the test.
  constexpr DWORD kLocalWaitMs = 10 * rtl::testing::kHangGuardMs;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForSingleObject(local, kLocalWaitMs), WAIT_TIMEOUT);
  EXPECT_LT(TimeSince(start), rtl::testing::kHangGuard);
  // The clock began at 0 and one wait timed out, so it shows exactly that wait's length.
  EXPECT_EQ(clock.ticks, kLocalWaitMs);

  start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForSingleObject(shared, 100), WAIT_TIMEOUT);
  EXPECT_GE(TimeSince(start), 95ms);
  // Unchanged by the shared wait, which therefore spent its 100 ms in real time and not on this
  // clock.
  EXPECT_EQ(clock.ticks, kLocalWaitMs);
  rtl::SetClock(nullptr);
}

}  // namespace
