// Loading the built plug-in makes its own daily log: the "Log" folder beside the program, private to the
// user, and this program's files of 7 to 14 days back deleted; each load after an unload does it afresh.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/plugin_test_support.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "win/module.h"
#include "win/path.h"

namespace {

namespace fs = std::filesystem;

// This program's log file of the day `daysBack` before today.
std::string OwnLogFileDaysBack(int daysBack) {
  const std::string program = win::GetModuleFileName(0);
  return win::ExtractFilePath(program) + "Log/" +
         win::ChangeFileExt(win::ExtractFileName(program),
                            "_" + rtl::FormatDateTime("yyyy-mm-dd", rtl::Now() - daysBack) + ".log");
}

void PlaceLogFile(const std::string& file) {
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream(file) << "old line\r\n";
}

TEST(OstranePluginLoggerTest, EachLoadMakesThePrivateLogFolderAndDeletesTheWeekOldFiles) {
  const std::string weekOld = OwnLogFileDaysBack(7);
  const std::string sixDaysOld = OwnLogFileDaysBack(6);
  const std::string twoWeeksOld = OwnLogFileDaysBack(14);
  for (int load = 1; load <= 2; ++load) {
    for (const std::string& file : {weekOld, sixDaysOld, twoWeeksOld}) PlaceLogFile(file);
    host::testing::PluginTestHost host(0x5152);
    const auto& statuses = host.loader->Load({"libostrane.so"});
    ASSERT_EQ(statuses.size(), 1u);
    ASSERT_TRUE(statuses[0].loaded) << statuses[0].error;
    EXPECT_FALSE(fs::exists(weekOld)) << load;
    EXPECT_FALSE(fs::exists(twoWeeksOld)) << load;
    EXPECT_TRUE(fs::exists(sixDaysOld)) << load;
    struct stat folder {};
    ASSERT_EQ(stat(fs::path(weekOld).parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u) << load;
    host.loader->FinalizeAll();
    host.loader->UnloadAll();
    ASSERT_TRUE(host.loader->LoadedPaths().empty());
  }
  fs::remove(sixDaysOld);
}

}  // namespace
