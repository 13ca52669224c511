#include <gtest/gtest.h>

#include "common/short_text.h"
#include "common/year_month.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"

namespace common {
namespace {

TEST(YearMonthTest, IsYearMonth) {
  EXPECT_TRUE(IsYearMonth("2023-01"));
  EXPECT_TRUE(IsYearMonth("2023-13"));  // the month's range is not checked
  EXPECT_FALSE(IsYearMonth("2023/01"));
  EXPECT_FALSE(IsYearMonth("2023-1"));
  EXPECT_FALSE(IsYearMonth("202301"));
  EXPECT_FALSE(IsYearMonth("abcd-01"));
  EXPECT_FALSE(IsYearMonth("2023-0a"));
  EXPECT_FALSE(IsYearMonth("2023-01 "));
}

TEST(YearMonthTest, YyyymmAndShiftYear) {
  EXPECT_EQ(YyyymmToYearMonth("202301"), "2023-01");
  EXPECT_EQ(YyyymmToYearMonth(""), "");
  EXPECT_EQ(ShiftYear("2023", -1), "2022");
  EXPECT_EQ(ShiftYear("2023", 0), "2023");
  rtl::VirtualClock clock;  // starts in 2026
  rtl::ScopedClock scoped(clock);
  EXPECT_EQ(ShiftYear("", 1), "2027");
  EXPECT_EQ(ShiftYear("abc", -2), "2024");
}

TEST(ShortTextTest, NullToEmpty) {
  EXPECT_EQ(NullToEmpty("null"), "");
  EXPECT_EQ(NullToEmpty("NULL"), "");
  EXPECT_EQ(NullToEmpty("Null"), "");
  EXPECT_EQ(NullToEmpty("nullx"), "nullx");
  EXPECT_EQ(NullToEmpty("社保"), "社保");
}

TEST(ShortTextTest, JoinWithUnderscore) {
  EXPECT_EQ(JoinWithUnderscore({"a", "b"}), "a_b");
  EXPECT_EQ(JoinWithUnderscore({""}), "_");
  EXPECT_EQ(JoinWithUnderscore({"a"}), "a");
  EXPECT_EQ(JoinWithUnderscore({"", "b"}), "_b");
  EXPECT_EQ(JoinWithUnderscore({}), "");
}

TEST(ShortTextTest, TruncateTextCountsCharacters) {
  EXPECT_EQ(TruncateText("abcdefghij", 10), "abcdefghij");
  EXPECT_EQ(TruncateText("abcdefghij", 9), "abcdefghi...");
  EXPECT_EQ(TruncateText("一二三四五六七八九十", 9), "一二三四五六七八九...");
  EXPECT_EQ(TruncateText("a中b", 2), "a中...");
  EXPECT_EQ(TruncateText("", 3), "");
}

TEST(ShortTextTest, NormalizeIdNumber) {
  EXPECT_EQ(NormalizeIdNumber("201", "11010519491231002x"), "11010519491231002X");
  EXPECT_EQ(NormalizeIdNumber("208", "ab12"), "ab12");
}

}  // namespace
}  // namespace common
