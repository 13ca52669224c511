#include "common/text_to_date_time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/tests/fake_service_library.h"
#include "rtl/exception.h"

namespace {

using common::testing::FakeServiceLibrary;
using common::testing::PublishedLibrary;

// 2024-01-05 is day 45296 after 1899-12-30; 10:20:30 is 37230 / 86400 of a day.
constexpr double kJan5 = 45296;
constexpr double k102030 = 37230.0 / 86400.0;

TEST(TextToDateTimeTest, ReadsTheShapesInWhichDatesArrive) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"2024-01-05", kJan5},
      {"20240105", kJan5},
      {"2024年1月5日", kJan5},
      {"2024年01月05日", kJan5},
      {"2024.01.05", kJan5},
      {"2024/1/5", kJan5},
      {" 2024/1/5 ", kJan5},
      {"2024-01-05 10:20:30", kJan5 + k102030},
      {"2024年1月5日 10:20:30", kJan5 + k102030},
      {"2024年1月5", kJan5},  // 8 characters but 10 bytes: not read as yyyymmdd
      {"2024-1-5-", kJan5},  // a third "-" is dropped
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(common::TextToDateTime(c.text), c.value, 1e-9) << c.text;
  }
  EXPECT_NEAR(common::TextToDate("2024-01-05 10:20:30"), kJan5 + k102030, 1e-9);  // not cut to the date
  EXPECT_NEAR(common::TextToTime("20240105"), kJan5, 1e-9);
}

TEST(TextToDateTimeTest, CleansTheTextBeforeTheSecondAttempt) {
  EXPECT_EQ(common::CleanDateText("20240105"), "2024-01-05");
  // Eight bytes are split by byte, and the split text is scanned like any other.
  EXPECT_EQ(common::CleanDateText("24年0105"), "24-01-05");
  EXPECT_EQ(common::CleanDateText("2024010x"), "2024-01-0");
  EXPECT_EQ(common::CleanDateText("2024年1月5"), "2024-1-5");
  EXPECT_EQ(common::CleanDateText("2024年1月5日"), "2024-1-5");
  EXPECT_EQ(common::CleanDateText("2024-1-5-7x"), "2024-1-57");
  EXPECT_EQ(common::CleanDateText("2024.1.5 8:00"), "2024-1-5 8:00");
}

TEST(TextToDateTimeTest, ANonDateIsLoggedAndRaised) {
  auto library = rtl::MakeCom<FakeServiceLibrary>();
  PublishedLibrary published(library);
  EXPECT_THROW(common::TextToDateTime("明天 abc"), rtl::EConvertError);
  ASSERT_EQ(library->debugger->lines.size(), 1u);
  EXPECT_EQ(library->debugger->lines[0].kind, "ErrorA");
  // "明天 abc" is 8 bytes: split as "明天-" " a" "-bc", of which the scan keeps "- -".
  EXPECT_EQ(library->debugger->lines[0].text, "- -转为日期失败，当前日期格式：yyyy-MM-dd");
}

}  // namespace
