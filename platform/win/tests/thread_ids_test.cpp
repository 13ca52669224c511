/*
 * Holds thread and process ids against what the kernel shows under /proc, and tells the main
 * thread from workers, also after a fork. ChildSeesItsOwnIds runs inside the forked child, and the
 * parent reads its verdict from Wait.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>

#include "rtl/tests/child_process.h"
#include "win/thread_ids.h"

namespace win {
namespace {

TEST(ThreadIdsTest, IdsAreTheKernelsOwn) {
  DWORD main = GetCurrentThreadId();
  DWORD other = std::async(std::launch::async, [] {
    DWORD id = GetCurrentThreadId();
    // Checked inside the thread, because its /proc entry goes when the thread ends.
    EXPECT_TRUE(std::filesystem::exists("/proc/self/task/" + std::to_string(id)));
    return id;
  }).get();
  EXPECT_NE(main, other);
  EXPECT_TRUE(std::filesystem::exists("/proc/self/task/" + std::to_string(main)));
  EXPECT_EQ(std::to_string(GetCurrentProcessId()), std::filesystem::read_symlink("/proc/self").string());
  EXPECT_EQ(main, GetCurrentProcessId());  // the main thread's id is the process id
}

TEST(ThreadIdsTest, OnlyTheMainThreadIsTheMainThread) {
  EXPECT_TRUE(IsMainThread());
  EXPECT_FALSE(std::async(std::launch::async, [] { return IsMainThread(); }).get());
}

// The ids are kept after the first read; a forked child must not answer with its parent's.
bool ChildSeesItsOwnIds() {
  return IsMainThread() && GetCurrentProcessId() == static_cast<DWORD>(getpid()) &&
         GetCurrentThreadId() == static_cast<DWORD>(gettid());
}

TEST(ThreadIdsTest, AForkedChildsMainThreadIsTheThreadThatForked) {
  ASSERT_TRUE(IsMainThread());
  rtl::testing::ChildProcess fromMain(ChildSeesItsOwnIds);
  EXPECT_EQ(fromMain.Wait(), 0);

  // The forking thread is a worker in the parent, but fork copies just the calling thread, so in
  // the child it is the main one.
  const int fromWorker = std::async(std::launch::async, [] {
    EXPECT_FALSE(IsMainThread());
    rtl::testing::ChildProcess child(ChildSeesItsOwnIds);
    return child.Wait();
  }).get();
  EXPECT_EQ(fromWorker, 0);
}

}  // namespace
}  // namespace win
