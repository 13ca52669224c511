/*
 * Checks a lock that its owner may enter repeatedly and that opens to others only after as many
 * leaves. The owner's own TryEnter succeeds, so whether the lock is free is probed from a
 * short-lived second thread. An error raised inside a thread is read from FatalException once
 * WaitFor has returned.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "rtl/critical_section.h"
#include "rtl/thread.h"
#include "rtl/thread_activity.h"

namespace rtl {
namespace {

bool TryEnterFromAnotherThread(CriticalSection& section) {
  bool entered = false;
  Thread other([&] {
    entered = section.TryEnter();
    // Only the owner may leave, so this has to happen on the probing thread.
    if (entered) section.Leave();
  });
  other.WaitFor();
  return entered;
}

TEST(CriticalSectionTest, OwnerEntersAgainWhileOthersWaitUntilLastLeave) {
  CriticalSection section;
  section.Enter();
  ASSERT_TRUE(section.TryEnter());  // second level, same thread
  EXPECT_FALSE(TryEnterFromAnotherThread(section));

  std::atomic<bool> acquired{false};
  Thread blocked([&] {
    section.Enter();
    acquired = true;
    section.Leave();
  });
  // Without this wait, acquired could be false merely because the thread had not yet reached
  // Enter.
  ASSERT_TRUE(WaitUntilOtherThreadsBlock());  // the other thread waits to enter
  EXPECT_FALSE(acquired);
  section.Leave();
  ASSERT_TRUE(WaitUntilOtherThreadsBlock());
  EXPECT_FALSE(acquired);  // still held once
  section.Leave();
  blocked.WaitFor();
  EXPECT_TRUE(acquired);
  EXPECT_EQ(blocked.FatalException(), nullptr);
  EXPECT_TRUE(TryEnterFromAnotherThread(section));
}

TEST(CriticalSectionTest, LeavingWithoutOwningRaises) {
  CriticalSection section;
  EXPECT_THROW(section.Leave(), ELockError);

  section.Enter();
  Thread intruder([&] { section.Leave(); });
  intruder.WaitFor();
  EXPECT_THROW(std::rethrow_exception(intruder.FatalException()), ELockError);
  EXPECT_FALSE(TryEnterFromAnotherThread(section));  // the intruder did not release it
  section.Leave();
  EXPECT_THROW(section.Leave(), ELockError);
}

TEST(CriticalSectionTest, ScopedLockLeavesAtScopeExit) {
  CriticalSection section;
  {
    CriticalSectionLock outer(section);
    CriticalSectionLock inner(section);
    EXPECT_FALSE(TryEnterFromAnotherThread(section));
  }
  EXPECT_TRUE(TryEnterFromAnotherThread(section));
}

}  // namespace
}  // namespace rtl
