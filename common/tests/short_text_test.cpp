/*
 * Feeds literal texts to the static text helpers of TCommonUtils and compares the whole result, so
 * each line stands as one rule of the helper. The tests share no state and can run in any order.
 * Only the year shift depends on the current date, and that test installs a virtual clock for its
 * own scope.
 */
#include <gtest/gtest.h>

#include "common/common_utils.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"

namespace common {
namespace {

TEST(YearMonthTest, IsYearMonth) {
  EXPECT_TRUE(TCommonUtils::IsYearMonth("2023-01"));
  EXPECT_TRUE(TCommonUtils::IsYearMonth("2023-13"));  // the month's range is not checked
  EXPECT_FALSE(TCommonUtils::IsYearMonth("2023/01"));
  EXPECT_FALSE(TCommonUtils::IsYearMonth("2023-1"));
  // The dash is part of the form: six bare digits are refused here, although YyyymmToYearMonth
  // takes them as its input.
  EXPECT_FALSE(TCommonUtils::IsYearMonth("202301"));
  EXPECT_FALSE(TCommonUtils::IsYearMonth("abcd-01"));
  EXPECT_FALSE(TCommonUtils::IsYearMonth("2023-0a"));
  // Nothing is trimmed first, so one trailing space is enough to fail the check.
  EXPECT_FALSE(TCommonUtils::IsYearMonth("2023-01 "));
}

TEST(YearMonthTest, YyyymmAndShiftYear) {
  EXPECT_EQ(TCommonUtils::YyyymmToYearMonth("202301"), "2023-01");
  // Empty input stays empty instead of turning into a lone "-".
  EXPECT_EQ(TCommonUtils::YyyymmToYearMonth(""), "");
  EXPECT_EQ(TCommonUtils::ShiftYear("2023", -1), "2022");
  EXPECT_EQ(TCommonUtils::ShiftYear("2023", 0), "2023");
  rtl::VirtualClock clock;  // starts in 2026
  rtl::ScopedClock scoped(clock);
  // Without a readable year the shift counts from the clock's year: 2026 + 1 = 2027 here, and 2026
  // - 2 = 2024 for "abc".
  EXPECT_EQ(TCommonUtils::ShiftYear("", 1), "2027");
  EXPECT_EQ(TCommonUtils::ShiftYear("abc", -2), "2024");
}

TEST(ShortTextTest, NullToEmpty) {
  EXPECT_EQ(TCommonUtils::NullToEmpty("null"), "");
  EXPECT_EQ(TCommonUtils::NullToEmpty("NULL"), "");
  EXPECT_EQ(TCommonUtils::NullToEmpty("Null"), "");
  // The whole text has to be the word; a longer text that begins with it is kept.
  EXPECT_EQ(TCommonUtils::NullToEmpty("nullx"), "nullx");
  EXPECT_EQ(TCommonUtils::NullToEmpty("社保"), "社保");
}

TEST(ShortTextTest, JoinWithUnderscore) {
  EXPECT_EQ(TCommonUtils::JoinWithUnderscore({"a", "b"}), "a_b");
  // A lone empty item gives "_", while a lone "a" gets no underscore and an empty list gives "".
  EXPECT_EQ(TCommonUtils::JoinWithUnderscore({""}), "_");
  EXPECT_EQ(TCommonUtils::JoinWithUnderscore({"a"}), "a");
  EXPECT_EQ(TCommonUtils::JoinWithUnderscore({"", "b"}), "_b");
  EXPECT_EQ(TCommonUtils::JoinWithUnderscore({}), "");
}

TEST(ShortTextTest, TruncateTextCountsCharacters) {
  EXPECT_EQ(TCommonUtils::TruncateText("abcdefghij", 10), "abcdefghij");
  // The limit applies to the kept text only: nine characters stay and "..." comes on top, twelve
  // in all.
  EXPECT_EQ(TCommonUtils::TruncateText("abcdefghij", 9), "abcdefghi...");
  EXPECT_EQ(TCommonUtils::TruncateText("一二三四五六七八九十", 9), "一二三四五六七八九...");
  EXPECT_EQ(TCommonUtils::TruncateText("a中b", 2), "a中...");
  EXPECT_EQ(TCommonUtils::TruncateText("", 3), "");
}

TEST(ShortTextTest, NormalizeIdNumber) {
  // For type "201" the closing x is raised to upper case; type "208" below keeps its lower-case
  // letters.
  EXPECT_EQ(TCommonUtils::NormalizeIdNumber("201", "11010519491231002x"), "11010519491231002X");
  EXPECT_EQ(TCommonUtils::NormalizeIdNumber("208", "ab12"), "ab12");
}

}  // namespace
}  // namespace common
