// The silent installation's folder and arguments, and the runner's answers for a missing installer, one
// that fails and one that succeeds. Progress and the time-out are tested with the merged manager, whose
// test has an installer that reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ostrane/company/merge/normalize_dir_path.h"
#include "ostrane/company/merge/silent_setup.h"

namespace ostrane {
namespace {

TEST(SilentSetupTest, FoldersAreNormalisedToOneBackslashEach) {
  const std::pair<const char*, const char*> cases[] = {
      {"d:\\Kavrin\\JexPortal_DS", "d:\\Kavrin\\JexPortal_DS\\"},
      {"d://Kavrin\\/\\JexPortal_DS//", "d:\\Kavrin\\JexPortal_DS\\"},
      {"/opt/m7/", "\\opt\\m7\\"},
      {"", "\\"},
  };
  for (const auto& [folder, normalised] : cases) EXPECT_EQ(NormalizeDirPath(folder), normalised) << folder;
}

TEST(SilentSetupTest, TheFolderGoesIntoTheArgumentsUnlessItHoldsAQuote) {
  std::vector<std::string> arguments;
  std::string error;
  ASSERT_TRUE(SilentSetupArguments("d:\\Kavrin\\JexPortal_DS\\", arguments, error));
  EXPECT_EQ(arguments, (std::vector<std::string>{"/VERYSILENT", "/AutoInstall", "/DOREPAIR",
                                                 "/DIR=d:\\Kavrin\\JexPortal_DS\\"}));
  EXPECT_FALSE(SilentSetupArguments("d:\\a\" /LOG=x\\", arguments, error));
  EXPECT_EQ(error, "安装路径不能包含双引号。");
}

TEST(SilentSetupTest, TheRunnerAnswersByTheInstallersEnd) {
  std::string error;
  EXPECT_FALSE(RunSetupSilently(0, "/nonexistent/Setup/Dorrance.exe", {}, error, 60000));
  EXPECT_EQ(error, "安装文件不存在：/nonexistent/Setup/Dorrance.exe");
  EXPECT_FALSE(RunSetupSilently(0, "/tmp", {}, error, 60000));  // a folder
  EXPECT_EQ(error, "安装文件不存在：/tmp");
  EXPECT_FALSE(RunSetupSilently(0, "/bin/false", {}, error, 60000));
  EXPECT_EQ(error, "安装程序退出码：1");
  error.clear();
  EXPECT_TRUE(RunSetupSilently(0, "/bin/true", {"/VERYSILENT"}, error, 0));
  EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace ostrane
