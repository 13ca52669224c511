/*
 * Checks the file logger and the folder deletion helper on real files in a temporary folder. A
 * virtual clock fixes the local time, so dates in file names, line stamps and the age of old files
 * are exact. Building the logger prepares the Log folder beside the program and removes old files;
 * its Log calls then append lines, which the tests read back from disk.
 */
#include "common/log_file/logger.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/log_file/delete_directory_tree.h"
#include "rtl/date_time.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// 2026-12-12 23:59:59.500 local time.
constexpr double kLoggerTestStart = 46368.0 + (86400.0 - 0.5) / 86400.0;

class LoggerTest : public ::testing::Test {
protected:
  std::string LogFile(const std::string& date) const { return folder_.File("Log/Host_" + date + ".log"); }
  // The file holds GBK, so it is converted to let tests compare with UTF-8 literals.
  std::string LogText(const std::string& date) const { return rtl::GbkToUtf8(rtl::testing::ReadBytes(LogFile(date))); }

  rtl::testing::TempFolder folder_;
  rtl::VirtualClock clock_{kLoggerTestStart};
  // Takes clock_, so it must be declared after it; the logger then sees virtual time for the whole
  // test.
  rtl::ScopedClock scoped_{clock_};
  // Built from folder_, so it must come later in the class. The "Host" in the log file names comes
  // from this program name.
  const std::string program_ = folder_.File("Host.exe");
};

TEST_F(LoggerTest, LinesCarryTheLevelTagAndStayInTheFirstDaysFileAfterMidnight) {
  TLogger logger(program_);
  logger.Log("begin TDownLoadFileMgr.create ", 0);
  // 500 ms + 917 ms = 1417 ms, which is one second and 417 ms, enough to cross midnight.
  clock_.Advance(917);  // 2026-12-13 00:00:00.417
  logger.Log("notice", 1);
  logger.Log("warning", 2);
  logger.Log("error", 3);
  // A level without a tag is still written, only bare, whereas the negative level below leaves no
  // line at all.
  logger.Log("untagged", 4);
  logger.Log("never", -1);
  logger.LogFmt("%s:%d", {"count", 7}, 0);

  EXPECT_EQ(LogText("2026-12-12"),
            "2026-12-12 23:59:59.500 [Information] begin TDownLoadFileMgr.create \r\n"
            "2026-12-13 00:00:00.417 [Notice] notice\r\n"
            "2026-12-13 00:00:00.417 [Warning] warning\r\n"
            "2026-12-13 00:00:00.417 [Error] error\r\n"
            "2026-12-13 00:00:00.417 untagged\r\n"
            "2026-12-13 00:00:00.417 [Information] count:7\r\n");
  EXPECT_FALSE(fs::exists(LogFile("2026-12-13")));
  EXPECT_EQ(logger.FileName(), LogFile("2026-12-12"));
}

TEST_F(LoggerTest, ALineTornByAFullDiskOrAKillIsEndedBeforeTheNextOne) {
  fs::create_directory(folder_.File("Log"));
  // The second line stops in mid-stamp with no line ending. The logger has to add "\r\n" once,
  // before its first line, and not again before the second.
  rtl::testing::WriteBytes(LogFile("2026-12-12"), "2026-12-12 23:59:58.000 [Information] whole\r\n2026-12-12 23:59:5");
  TLogger logger(program_);
  logger.Log("next", 0);
  logger.Log("and on", 0);
  EXPECT_EQ(LogText("2026-12-12"),
            "2026-12-12 23:59:58.000 [Information] whole\r\n2026-12-12 23:59:5\r\n"
            "2026-12-12 23:59:59.500 [Information] next\r\n"
            "2026-12-12 23:59:59.500 [Information] and on\r\n");
}

TEST_F(LoggerTest, AtLoadOnlyThisProgramsFilesOfSevenToFourteenDaysBackAreDeleted) {
  fs::create_directory(folder_.File("Log"));
  // Counted back from 2026-12-12 these are 6, 7, 11, 14 and 15 days, so both ends of the range are
  // tested from inside and outside.
  for (const char* date : {"2026-12-06", "2026-12-05", "2026-12-01", "2026-11-28", "2026-11-27"}) {
    rtl::testing::WriteBytes(LogFile(date), "old\r\n");
  }
  rtl::testing::WriteBytes(folder_.File("Log/Other_2026-12-05.log"), "old\r\n");
  rtl::testing::WriteBytes(folder_.File("Log/Host_2026-12-05.txt"), "old\r\n");

  // Nothing is logged here: the constructor alone does the deleting.
  TLogger logger(program_);

  EXPECT_EQ(rtl::testing::ReadBytes(LogFile("2026-12-06")), "old\r\n");
  EXPECT_FALSE(fs::exists(LogFile("2026-12-05")));
  EXPECT_FALSE(fs::exists(LogFile("2026-12-01")));
  EXPECT_FALSE(fs::exists(LogFile("2026-11-28")));
  EXPECT_TRUE(fs::exists(LogFile("2026-11-27")));
  EXPECT_TRUE(fs::exists(folder_.File("Log/Other_2026-12-05.log")));
  EXPECT_TRUE(fs::exists(folder_.File("Log/Host_2026-12-05.txt")));
}

TEST_F(LoggerTest, TheFolderAndFileAreTheOwnersOnly) {
  TLogger logger(program_);
  logger.Log("x");
  EXPECT_EQ(fs::status(folder_.File("Log")).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(LogFile("2026-12-12")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LoggerTest, TextsAreCutAtAZeroByteAndWrittenInGbkWithBrokenUtf8AsQuestionMarks) {
  TLogger logger(program_);
  // The explicit length 12 (6 + 1 + 5) carries the zero byte into the string; a plain literal
  // would end at "before" and leave the logger nothing to cut.
  logger.Log(std::string("before\0after", 12));
  logger.Log("立即\xff\xfe!");
  logger.Log("next");
  // Raw bytes are compared, as LogText would hide the encoding. Each of the two broken bytes
  // becomes one question mark.
  EXPECT_EQ(rtl::testing::ReadBytes(LogFile("2026-12-12")),
            "2026-12-12 23:59:59.500 [Information] before\r\n"
            "2026-12-12 23:59:59.500 [Information] \xc1\xa2\xbc\xb4?\?!\r\n"
            "2026-12-12 23:59:59.500 [Information] next\r\n");
}

TEST_F(LoggerTest, AFolderThatCannotBeMadeStopsTheLoggerAndAFileThatCannotBeMadeReachesTheCaller) {
  rtl::testing::WriteBytes(folder_.File("Log"), "a file where the folder should be");
  try {
    TLogger logger(program_);
    ADD_FAILURE() << "the logger was created";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "日志路径错误，日志类对象不能被创建");
  }

  fs::remove(folder_.File("Log"));
  TLogger logger(program_);
  // A directory under the log file's name makes opening it fail. The logger already exists by
  // then, so the error comes out of Log and not out of the constructor.
  fs::create_directory(LogFile("2026-12-12"));
  EXPECT_THROW(logger.Log("lost"), rtl::EFileError);
  fs::remove(LogFile("2026-12-12"));
  logger.Log("kept");  // the lock was released
  EXPECT_TRUE(fs::exists(LogFile("2026-12-12")));
}

TEST(DeleteDirectoryTreeTest, DeletesNestedFilesButNeverFollowsALinkOutOfTheFolder) {
  rtl::testing::TempFolder folder;
  fs::create_directories(folder.File("tree/sub/deeper"));
  fs::create_directory(folder.File("outside"));
  rtl::testing::WriteBytes(folder.File("outside/keep.txt"), "keep");
  rtl::testing::WriteBytes(folder.File("tree/a.txt"), "a");
  rtl::testing::WriteBytes(folder.File("tree/sub/deeper/b.txt"), "b");
  // A read-only file must not stop the deletion.
  fs::permissions(folder.File("tree/a.txt"), fs::perms::owner_read);
  fs::create_directory_symlink(folder.File("outside"), folder.File("tree/sub/link"));
  // One link lies inside the tree and this one is itself passed as the root. In both cases the
  // link goes and its target stays.
  fs::create_directory_symlink(folder.File("outside"), folder.File("top_link"));

  DeleteDirectoryTree(folder.File("tree") + "/");
  DeleteDirectoryTree(folder.File("top_link") + "/");
  // An empty or missing path must return quietly, since an exception here would fail the test.
  DeleteDirectoryTree("");
  DeleteDirectoryTree(folder.File("missing"));

  EXPECT_EQ(folder.Listing(), "outside");
  EXPECT_EQ(rtl::testing::ReadBytes(folder.File("outside/keep.txt")), "keep");
}

}  // namespace
}  // namespace common
