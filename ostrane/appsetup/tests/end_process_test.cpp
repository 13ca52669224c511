// Ending processes by their program file: the exact file, never one of the same name elsewhere nor the
// own process, and a kill when the polite ending is ignored.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "ostrane/appsetup/end_process.h"
#include "ostrane/appsetup/tests/spawned_program.h"
#include "rtl/tests/test_files.h"
#include "win/path.h"

namespace ostrane {
namespace {

using testing::CopySleepProgram;
using testing::SpawnedProgram;

TEST(EndProcessTest, OnlyTheProcessOfTheExactFileEnds) {
  rtl::testing::TempFolder folder;
  const std::string expected = CopySleepProgram(folder.Path() + "/Trevane/RaskellMain");
  const std::string sameName = CopySleepProgram(folder.Path() + "/Other/RaskellMain");
  SpawnedProgram other("exec \"$1\" 30", {sameName}, sameName);
  SpawnedProgram wanted("exec \"$1\" 30", {expected}, expected);
  ASSERT_TRUE(other.Running() && wanted.Running());

  EXPECT_EQ(ProcessesRunningFile(expected), std::vector<pid_t>{wanted.Pid()});
  EXPECT_EQ(EndProcessesRunningFile(expected), 1);
  EXPECT_FALSE(wanted.Running());
  EXPECT_TRUE(other.Running());
  EXPECT_TRUE(ProcessesRunningFile(folder.Path() + "/Missing/RaskellMain").empty());
}

TEST(EndProcessTest, TheOwnProcessIsNeverNamed) {
  // Other tests of this program may run beside it; the own id is never among them.
  const std::vector<pid_t> found = ProcessesRunningFile(win::RunningProgramPath());
  EXPECT_EQ(std::find(found.begin(), found.end(), getpid()), found.end());
}

TEST(EndProcessTest, AProcessIgnoringTheRequestIsKilledAfterASecond) {
  rtl::testing::TempFolder folder;
  const std::string program = CopySleepProgram(folder.Path() + "/Tolmane");
  SpawnedProgram stubborn("trap '' TERM; exec \"$1\" 30", {program}, program);
  ASSERT_TRUE(stubborn.Running());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(EndProcessById(stubborn.Pid()));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_FALSE(stubborn.Running());
}

}  // namespace
}  // namespace ostrane
