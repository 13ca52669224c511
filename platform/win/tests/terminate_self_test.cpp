// A process that terminates itself ends with the exit code it names, as on Windows.

#include <gtest/gtest.h>

#include "win/process.h"
#include "win/thread_ids.h"

namespace {

TEST(TerminateSelfTest, TheOwnProcessEndsWithTheGivenCode) {
  EXPECT_EXIT(win::TerminateProcess(win::OpenProcess(win::GetCurrentProcessId()), 0xFFFFFFFFu),
              ::testing::ExitedWithCode(255), "");
  EXPECT_EXIT(win::TerminateProcess(win::OpenProcess(win::GetCurrentProcessId()), 7), ::testing::ExitedWithCode(7),
              "");
}

}  // namespace
