// Day numbers were computed with python3: (date(y, m, d) - date(1899, 12, 30)).days; 2026-01-05 is a Monday.
#include "rtl/date_time_format.h"

#include <gtest/gtest.h>

#include "rtl/exception.h"

namespace rtl {
namespace {

// The time is summed in whole milliseconds and divided once by those of a day: 08:09:10.007 is
// 29350007 / 86400000, about 0.3397.
double At(double day, int h, int n, int s, int ms) { return day + (((h * 60 + n) * 60 + s) * 1000 + ms) / 86400000.0; }

const double kMonday = At(46027, 8, 9, 10, 7);  // 2026-01-05 08:09:10.007

struct FormatCase {
  const char* format;
  const char* expected;
};

TEST(FormatDateTime, SpecifiersWithDefaultSettings) {
  // An mm after an hour means minutes, otherwise the month: "hh:mm" gives 08:09, but "mm/dd hh"
  // gives 01-05 08. The '/' stands for the date separator, '-' by default. An empty format acts
  // like "c", and an unclosed quote runs to the end of the text.
  const FormatCase cases[] = {
      {"yyyy-mm-dd hh:nn:ss.zzz", "2026-01-05 08:09:10.007"},
      {"yyyymmdd", "20260105"},
      {"yyyy-MM-dd", "2026-01-05"},
      {"YYYY-MM-DD HH:NN:SS", "2026-01-05 08:09:10"},
      {"yyyy年MM月dd日", "2026年01月05日"},
      {"hh:mm", "08:09"},
      {"hh:mm:ss", "08:09:10"},
      {"hh'时'mm'分'", "08时09分"},
      {"mm/dd hh", "01-05 08"},
      {"h:n:s.z", "8:9:10.7"},
      {"d/m/yy", "5-1-26"},
      {"y", "26"},
      {"ddd dddd", "星期一 星期一"},
      {"mmm mmmm", "一月 一月"},
      {"ddddd", "2026-01-05"},
      {"dddddd", "2026年1月5日"},
      {"t|tt", "08:09|08:09:10"},
      {"c", "2026-01-05 08:09:10"},
      {"", "2026-01-05 08:09:10"},
      {"'yyyy' \"mm\" x", "yyyy mm x"},
      {"'unclosed d", "unclosed d"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, kMonday), c.expected) << c.format;
}

TEST(FormatDateTime, TwelveHourClock) {
  struct HourCase {
    double value;
    const char* format;
    const char* expected;
  };
  const double lateEvening = At(46387, 23, 5, 0, 0);  // 2026-12-31
  // A marker turns the hour before it to twelve hours: 23 becomes 11, and 0 becomes 12 am. It
  // prints in the case it was written in, so "Am/pM" yields pM. A quoted marker or a lone "a" is
  // plain text and leaves the hour at 23.
  const HourCase cases[] = {
      {lateEvening, "h:nn am/pm", "11:05 pm"},
      {lateEvening, "hh:nn AM/PM", "11:05 PM"},
      {lateEvening, "h:nn Am/pM", "11:05 pM"},
      {lateEvening, "h:nn a/p", "11:05 p"},
      {lateEvening, "h:nn ampm", "11:05 下午"},
      {lateEvening, "ampm h:mm", "下午 23:05"},  // a marker before the hour leaves it on 24 hours
      {lateEvening, "hh:nn", "23:05"},
      {lateEvening, "hh:nn a", "23:05 a"},
      {lateEvening, "hh 'am/pm'", "23 am/pm"},
      {At(46387, 0, 30, 0, 0), "h:nn am/pm", "12:30 am"},
      {At(46387, 12, 0, 0, 0), "h:nn am/pm", "12:00 pm"},
      {At(46387, 9, 0, 0, 0), "hh:nn ampm", "09:00 上午"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, c.value), c.expected) << c.format;
}

TEST(FormatDateTime, FollowsTheGivenSettings) {
  FormatSettings us;
  us.dateSeparator = '/';
  us.timeSeparator = '.';
  us.shortDateFormat = "M/d/yyyy";
  us.longTimeFormat = "h:nn:ss AM/PM";
  // Month names start at 0 with January, day names at 0 with Sunday, so Monday is 1.
  us.shortMonthNames[0] = "Jan";
  us.longDayNames[1] = "Monday";
  EXPECT_EQ(FormatDateTime("ddddd", kMonday, us), "1/5/2026");
  EXPECT_EQ(FormatDateTime("hh:nn", kMonday, us), "08.09");
  EXPECT_EQ(FormatDateTime("dddd, mmm d", kMonday, us), "Monday, Jan 5");
  EXPECT_EQ(DateTimeToStr(kMonday, us), "1/5/2026 8.09.10 AM");
}

TEST(FormatDateTime, YearsArePaddedAndDaysBeforeDayZeroKeepTheirTime) {
  // Day -693593 is 0001-01-01, and 38 days later is 8 February.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", 38 - 693593), "0001-02-08");
  EXPECT_EQ(FormatDateTime("yy", 38353), "05");  // 2005-01-01
  // The fraction counts forward from midnight even below zero: -1 is 1899-12-29 and .25 is 06:00,
  // not 18:00 on the day before.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25), "1899-12-29 06:00");
}

// Each named format expands to a setting that names itself again; the inner one yields nothing, so
// only the '|' remains.
TEST(FormatDateTime, SelfReferringNamedFormatsStop) {
  FormatSettings looping;
  looping.shortDateFormat = "ddddd";
  looping.longTimeFormat = "tt";
  EXPECT_EQ(FormatDateTime("ddddd|tt", kMonday, looping), "|");
}

TEST(FormatDateTime, InvalidValueRaises) { EXPECT_THROW(FormatDateTime("yyyy", 1e9), EConvertError); }

TEST(DateTimeToStr, DefaultsAndMidnight) {
  EXPECT_EQ(DateToStr(kMonday), "2026-01-05");
  EXPECT_EQ(TimeToStr(kMonday), "08:09:10");
  EXPECT_EQ(DateTimeToStr(kMonday), "2026-01-05 08:09:10");
  // At exact midnight the time is dropped. One millisecond later it is printed, although it still
  // reads 00:00:00, so the value decides and not the text.
  EXPECT_EQ(DateTimeToStr(46027), "2026-01-05");
  EXPECT_EQ(DateTimeToStr(At(46027, 0, 0, 0, 1)), "2026-01-05 00:00:00");
  EXPECT_EQ(TimeToStr(46027), "00:00:00");
}

}  // namespace
}  // namespace rtl
