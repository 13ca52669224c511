// A file held by another process: in use while open or mapped, released only by ending holders that run
// from the installation's folders.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ostrane/appsetup/file_in_use.h"
#include "ostrane/appsetup/tests/spawned_program.h"
#include "rtl/tests/test_files.h"

namespace ostrane {
namespace {

using testing::CopySleepProgram;
using testing::SpawnedProgram;

constexpr char kHoldOpen[] = "exec 3<\"$1\"; exec \"$2\" 30";

class FileInUseTest : public ::testing::Test {
protected:
  void SetUp() override { std::ofstream(Held()) << "pak"; }
  std::string Held() const { return folder_.File("cef.txt"); }
  std::string Install() const { return folder_.Path() + "/install"; }

  rtl::testing::TempFolder folder_;
};

TEST_F(FileInUseTest, AFileNothingHoldsIsFreeAtOnce) {
  const std::string program = CopySleepProgram(Install() + "/Trevane/RaskellMain");
  SpawnedProgram bystander("exec \"$1\" 30", {program}, program);
  EXPECT_FALSE(IsFileInUse(Held()));
  EXPECT_FALSE(IsFileInUse(folder_.File("missing")));
  EXPECT_TRUE(ReleaseFile(Held(), {Install()}));
  EXPECT_TRUE(bystander.Running());
}

TEST_F(FileInUseTest, AHolderFromTheInstallationIsEnded) {
  const std::string program = CopySleepProgram(Install() + "/Trevane/RaskellMain");
  SpawnedProgram holder(kHoldOpen, {Held(), program}, program);
  EXPECT_TRUE(IsFileInUse(Held()));
  // A running program's file is in use too (mapped, as a loaded library is).
  EXPECT_TRUE(IsFileInUse(program));
  EXPECT_TRUE(ReleaseFile(Held(), {folder_.Path() + "/elsewhere", Install()}));
  EXPECT_FALSE(holder.Running());
  EXPECT_FALSE(IsFileInUse(Held()));
}

TEST_F(FileInUseTest, AHolderFromElsewhereIsLeftAndTheFileStaysInUse) {
  const std::string program = CopySleepProgram(folder_.Path() + "/other/RaskellMain");
  SpawnedProgram holder(kHoldOpen, {Held(), program}, program);
  EXPECT_FALSE(ReleaseFile(Held(), {Install()}));
  EXPECT_TRUE(holder.Running());
  EXPECT_TRUE(IsFileInUse(Held()));
}

}  // namespace
}  // namespace ostrane
