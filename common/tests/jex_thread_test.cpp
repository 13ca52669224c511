// The portal's threads announce themselves on the debugger output when made and when gone; the
// asynchronous-call pool's workers are such threads.

#include "common/jex_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/async_call_pool.h"
#include "win/debug_output.h"

namespace common {
namespace {

class JexThreadTest : public ::testing::Test {
protected:
  JexThreadTest() {
    win::SetDebugOutputSink([this](const std::string& line) { lines_.push_back(line); });
  }
  // The sink holds a pointer to this fixture, so it must be removed before the fixture goes.
  ~JexThreadTest() override { win::SetDebugOutputSink(nullptr); }

  std::vector<std::string> lines_;
};

TEST_F(JexThreadTest, AThreadIsAnnouncedWhenMadeAndWhenGone) {
  std::atomic<bool> ran{false};
  std::string id;
  {
    TJexThread thread("TUpgradeThread", [&ran] { ran = true; });
    // Kept as text because the thread object is gone when the lines are compared.
    id = std::to_string(thread.ThreadId());
    EXPECT_NE(id, "0");
    // Makes sure the body has run before the flag is checked.
    thread.WaitFor();
  }
  EXPECT_TRUE(ran);
  EXPECT_EQ(lines_, (std::vector<std::string>{"+ [TUpgradeThread:" + id + "]线程[Suspended:False]被 创建",
                                               "- [TUpgradeThread:" + id + "]线程被 销毁"}));
}

TEST_F(JexThreadTest, ASuspendedThreadIsAnnouncedAsSuspendedAndStartsWhenAsked) {
  std::atomic<bool> ran{false};
  TJexThread thread("TSuspended", [&ran] { ran = true; }, true);
  // The id is still 0 in this announcement.
  ASSERT_EQ(lines_, (std::vector<std::string>{"+ [TSuspended:0]线程[Suspended:True]被 创建"}));
  EXPECT_FALSE(ran);
  thread.Start();
  thread.WaitFor();
  EXPECT_TRUE(ran);
}

TEST_F(JexThreadTest, ThePoolsWorkersAreAnnounced) {
  {
    // The pool ends with this scope, so the worker's farewell is already in the list when it is
    // counted.
    TAsyncCallPool pool;
    pool.Invoke([] {})->WaitFor();
  }
  // One call needs one worker, which gives one line when made and one when gone.
  ASSERT_EQ(lines_.size(), 2u);
  // Searching from position 0 tests for a prefix; the worker's id after it isn't known here.
  EXPECT_EQ(lines_[0].rfind("+ [TAsyncCallThread:", 0), 0u) << lines_[0];
  EXPECT_EQ(lines_[1].rfind("- [TAsyncCallThread:", 0), 0u) << lines_[1];
}

}  // namespace
}  // namespace common
