/*
 * Tests the shared block with real kernel objects, both between two objects in this process and
 * against a helper process. Each test makes a block name of its own, so that runs side by side do
 * not meet. The helper opens or locks the block by that name, and its exit code tells whether it
 * succeeded.
 */
#include "carravel/transport/shared_state/share_mem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "carravel/transport/shared_state/tests/share_block_test_support.h"
#include "win/event.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/mutex.h"

namespace carravel {
namespace {

using testing::RunBlockHelper;
using testing::UniqueBlockName;

TEST(ShareMemTest, TheCreatorZeroFillsAndASecondObjectOpensTheSameBytes) {
  const std::string name = UniqueBlockName("ShareMem");
  TShareMem first(name, false);
  EXPECT_EQ(first.Memory(), nullptr);
  ASSERT_TRUE(first.Open()) << first.LastError();
  EXPECT_TRUE(first.Created());
  EXPECT_EQ(first.Size(), 5248080u);
  uint8_t* memory = first.Memory();
  EXPECT_TRUE(std::all_of(memory, memory + first.Size(), [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(first.Open());  // already open: nothing changes
  EXPECT_EQ(first.Memory(), memory);

  ASSERT_TRUE(first.Lock(1000));
  // Writes "last" and its closing 0 into the final five bytes, which shows that the mapping
  // reaches the full size.
  std::memcpy(memory + first.Size() - 5, "last", 5);
  first.Unlock();

  // The first object must still be alive here, as it keeps the block in existence; otherwise the
  // second would create a new one.
  TShareMem second(name, false);
  ASSERT_TRUE(second.Open()) << second.LastError();
  EXPECT_FALSE(second.Created());
  EXPECT_STREQ(reinterpret_cast<const char*>(second.Memory() + second.Size() - 5), "last");

  // Another process finds the block there too.
  auto peer = RunBlockHelper("dump", name);
  EXPECT_EQ(peer.exitCode, 0) << peer.output;
  EXPECT_EQ(peer.output.rfind("created=0\n", 0), 0u) << peer.output;
}

TEST(ShareMemTest, TheLockAndTheEventCarryThePrefixedNamesEvenForAnEmptyName) {
  for (const std::string& name : {UniqueBlockName("Named"), std::string()}) {
    TShareMem block(name, true);
    // Opening, unlike creating, fails when the name does not exist, so a handle proves that the
    // constructor made the object. Open was not called.
    win::HANDLE mutex = win::OpenMutex(win::MUTEX_ALL_ACCESS, win::FALSE, "LOCK_" + name);
    win::HANDLE event = win::OpenEvent(win::EVENT_ALL_ACCESS, win::FALSE, "EVT_" + name);
    EXPECT_NE(mutex, 0u) << name;
    EXPECT_NE(event, 0u) << name;
    win::CloseHandle(mutex);
    win::CloseHandle(event);
    EXPECT_EQ(block.Memory(), nullptr);  // never opened: destroying it only closes the two
  }
}

TEST(ShareMemTest, ALockAbandonedByADeadProcessIsAFailureOnceAndFreeAfterwards) {
  const std::string name = UniqueBlockName("Abandoned");
  // Made before the helper runs, so that a handle to the mutex outlives the helper and the
  // abandoned state is still there to be seen.
  TShareMem block(name, false);
  auto peer = RunBlockHelper("abandon", name);
  ASSERT_EQ(peer.exitCode, 0) << peer.output;
  EXPECT_FALSE(block.Lock(5000));
  // The failed lock was given back: another process takes it, and so do we.
  EXPECT_EQ(RunBlockHelper("dump", name).exitCode, 0);
  EXPECT_TRUE(block.Lock(5000));
  block.Unlock();
}

TEST(ShareMemTest, ANameTakenByAnotherKindOfObjectIsAnErrorWithItsText) {
  const std::string name = UniqueBlockName("Taken");
  win::HANDLE event = win::CreateEvent(win::FALSE, win::FALSE, name);
  TShareMem block(name, false);
  EXPECT_FALSE(block.Open());
  // The event holds the name, so opening the mapping fails and creating it fails too. The text
  // therefore speaks of creating, at step 1, with error 6.
  EXPECT_EQ(block.LastError(), "创建共享内存错误1[6]：The handle is invalid.");
  EXPECT_EQ(block.Memory(), nullptr);
  win::CloseHandle(event);
}

}  // namespace
}  // namespace carravel
