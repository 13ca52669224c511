/*
 * Tests the daily log on real files in the temp folder, with a virtual clock that fixes the dates
 * and times. Old files are laid out first, because the first Write does the clean-up, and then the
 * survivors and the text of today's file are checked.
 */
#include "carravel/transport/daily_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "common/temp_folder.h"
#include "rtl/date_time.h"
#include "rtl/encoding.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"

namespace carravel {
namespace {

namespace fs = std::filesystem;

TEST(DailyLogTest, TheFirstLineOfAProcessDeletesTheFilesOfOneToTwoWeeksBack) {
  rtl::VirtualClock clock;  // 2026-01-05 09:00
  rtl::ScopedClock scoped(clock);
  // The process id keeps these files apart from those of other runs in the same folder.
  const std::string prefix = "DailyLogTest" + std::to_string(::getpid()) + "_";
  DailyLog log(prefix, "Imp");
  const std::string folder = common::EnsureTempFolder();
  ASSERT_FALSE(folder.empty());
  std::vector<std::string> old;
  // The days lie on both sides of each limit: 7 to 14 days back are deleted, 6 and 15 stay.
  for (int daysBack : {6, 7, 10, 14, 15}) {
    old.push_back(log.FileOfDay(folder, rtl::IncDay(rtl::Now(), -daysBack)));
    rtl::testing::WriteBytes(old.back(), "old\r\n");
  }
  EXPECT_EQ(fs::path(old[1]).filename(), prefix + "Imp[2025-12-29].log");

  log.Write("立即保存");
  clock.Advance(1500);
  log.Write("second");
  EXPECT_TRUE(fs::exists(old[0]));
  EXPECT_FALSE(fs::exists(old[1]));
  EXPECT_FALSE(fs::exists(old[2]));
  EXPECT_FALSE(fs::exists(old[3]));
  EXPECT_TRUE(fs::exists(old[4]));

  const std::string today = log.FileOfDay(folder, rtl::Now());
  // The file is in GBK, so it is converted before the comparison with UTF-8 text.
  const std::string text = rtl::GbkToUtf8(rtl::testing::ReadBytes(today));
  EXPECT_TRUE(std::regex_match(text, std::regex("2026-01-05 09:00:00\\.000: \\[Trd:[0-9]+\\]立即保存\r\n"
                                                "2026-01-05 09:00:01\\.500: \\[Trd:[0-9]+\\]second\r\n")))
      << text;
  EXPECT_EQ(fs::status(today).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Only the files that the clean-up left are removed.
  for (const std::string& file : {old[0], old[4], today}) fs::remove(file);
}

}  // namespace
}  // namespace carravel
