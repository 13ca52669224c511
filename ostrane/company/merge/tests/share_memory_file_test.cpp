// The installer's progress block: its name from the installer path, one block seen by two openers, the
// event, and the step a "Per" value gives.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "ostrane/company/merge/share_memory_file.h"
#include "win/file_mapping.h"

namespace ostrane {
namespace {

TEST(InstallerProgressBlockTest, TheNameFollowsTheInstallerPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\A\\Setup.exe", "inno_c__a_setup.exe"},
      {"C:/a//b\\Setup.exe", "inno_c__a_b_setup.exe"},
      {"D:\\\\\\x\\\\y.EXE", "inno_d__x_y.exe"},
      {"", "inno_"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(InstallerProgressMemName(path), name) << path;
}

TEST(InstallerProgressBlockTest, TwoOpenersShareOneZeroedBlockAndItsEvent) {
  const std::string name = "inno_test_" + std::to_string(getpid());
  TShareMemoryFile client(name, win::FILE_MAP_WRITE, kInstallerProgressSize);
  EXPECT_FALSE(client.AlreadyExisted());
  EXPECT_EQ(client.Text(), "");
  TShareMemoryFile installer(name, win::FILE_MAP_WRITE, kInstallerProgressSize);
  EXPECT_TRUE(installer.AlreadyExisted());
  std::strcpy(static_cast<char*>(installer.Memory()), "Per=40;Msg=copying&eq%files");
  EXPECT_EQ(client.Text(), "Per=40;Msg=copying&eq%files");

  EXPECT_TRUE(client.WaitFor(0));  // created signalled, then reset
  EXPECT_FALSE(client.WaitFor(0));
  installer.Signal();
  EXPECT_TRUE(client.WaitFor(10));
}

TEST(InstallerProgressBlockTest, PerGivesTheStepOfTwoHundred) {
  const std::pair<const char*, int> cases[] = {
      {"Per=40", 140}, {"Msg=x;Per=100;", 200}, {"Per=abc", 100}, {"Per=", 100},
      {"Msg=1", 100},  {"Per=-5", 100},         {"Per=250", 200}, {"per=40", 100},
  };
  for (const auto& [text, step] : cases) EXPECT_EQ(InstallerProgressStep(text), step) << text;
  // The window is told the whole percent: 140 steps are 70 %.
  EXPECT_EQ(InstallerProgressStep("Per=40") * 100 / 200, 70);
}

}  // namespace
}  // namespace ostrane
