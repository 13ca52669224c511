// Expected day numbers and weekdays were computed with python3: (date(y, m, d) - date(1899, 12, 30)).days.
#include "rtl/date_time.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "rtl/exception.h"

namespace rtl {
namespace {

// One millisecond as a fraction of a day.
constexpr double kMs = 1.0 / 86400000.0;

struct CalendarDay {
  int year, month, day;
  double serial;
  int dayOfWeek;  // 1 = Sunday
};

// The first and last rows are the ends of the supported calendar. 1900 has no leap day, so 60
// (February 28) is followed directly by 61 (March 1).
const CalendarDay kCalendar[] = {
    {1, 1, 1, -693593, 2},      {1600, 2, 29, -109512, 3}, {1800, 1, 1, -36522, 4},  {1899, 12, 29, -1, 6},
    {1899, 12, 30, 0, 7},       {1900, 1, 1, 2, 2},        {1900, 2, 28, 60, 4},     {1900, 3, 1, 61, 5},
    {2000, 1, 1, 36526, 7},     {2000, 2, 29, 36585, 3},   {2024, 2, 29, 45351, 5},  {2026, 1, 5, 46027, 2},
    {2026, 3, 31, 46112, 3},    {9999, 12, 31, 2958465, 6},
};

TEST(DateTime, EncodesAndDecodesCalendarDays) {
  for (const auto& c : kCalendar) {
    SCOPED_TRACE(c.serial);
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
    int y = 0, m = 0, d = 0;
    DecodeDate(c.serial, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
    // The time adds to the magnitude of a negative day. For -1 this gives -1.75, still 1899-12-29,
    // while -1 + 0.75 = -0.25 would be 06:00 on 1899-12-30.
    const double evening = c.serial < 0 ? c.serial - 0.75 : c.serial + 0.75;  // 18:00 that day
    EXPECT_EQ(DayOfWeek(evening), c.dayOfWeek);
  }
}

TEST(DateTime, RejectsInvalidDatesAndTimes) {
  const int badDates[][3] = {{2023, 2, 29}, {1900, 2, 29}, {2026, 13, 1}, {2026, 0, 1}, {2026, 4, 31},
                             {2026, 1, 0},  {0, 1, 1},     {10000, 1, 1}, {2026, -1, 1}};
  for (const auto& d : badDates) {
    // The 7 must still be there after the call, because a refused date leaves the output alone.
    TDateTime out = 7;
    EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], out));
    EXPECT_EQ(out, 7);
    EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError);
    EXPECT_THROW(EncodeDateTime(d[0], d[1], d[2], 0, 0, 0, 0), EConvertError);
  }
  // Each row puts a single field one step outside its range, so no other field can be the cause of
  // the refusal.
  const int badTimes[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
  for (const auto& t : badTimes) {
    TDateTime out = 0;
    EXPECT_FALSE(TryEncodeTime(t[0], t[1], t[2], t[3], out));
    EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
    EXPECT_FALSE(TryEncodeDateTime(2026, 1, 5, t[0], t[1], t[2], t[3], out));
  }
}

TEST(DateTime, LeapYearsAndMonthLengths) {
  // Century years are leap years only when 400 divides them: 1600 and 2000 are, 1900 and 2100 are
  // not.
  const std::pair<int, bool> years[] = {{1600, true}, {1900, false}, {2000, true}, {2023, false},
                                        {2024, true}, {2100, false}};
  for (const auto& [year, leap] : years) EXPECT_EQ(IsLeapYear(year), leap) << year;
  // A month outside the year, such as 13, gives 0 days instead of an exception.
  const int months[][3] = {{2024, 2, 29}, {1900, 2, 28}, {2000, 2, 29}, {2026, 4, 30}, {2026, 12, 31}, {2026, 13, 0}};
  for (const auto& m : months) EXPECT_EQ(DaysInAMonth(m[0], m[1]), m[2]) << m[0] << "-" << m[1];
  EXPECT_EQ(DaysInMonth(45351.5), 29);  // 2024-02-29 12:00
}

TEST(DateTime, TimeOfDayRoundTripsToTheMillisecond) {
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  // The step is 12 s 967 ms, so hours, minutes, seconds and milliseconds all vary over the 6664
  // samples without trying every millisecond.
  for (int msOfDay = 0; msOfDay < 86400000; msOfDay += 12967) {
    const int h = msOfDay / 3600000, n = msOfDay / 60000 % 60, s = msOfDay / 1000 % 60, ms = msOfDay % 1000;
    int dh, dn, ds, dms;
    // Adding a present-day date leaves the fraction fewer bits: near 46027 neighbouring doubles
    // lie about 0.6 microseconds apart. Decoding therefore has to round to the nearest
    // millisecond, as truncation could lose one.
    DecodeTime(46027 + EncodeTime(h, n, s, ms), dh, dn, ds, dms);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    ASSERT_EQ((std::array{dh, dn, ds, dms}), (std::array{h, n, s, ms})) << msOfDay;
  }
  int h, n, s, ms;
  DecodeTime(0.5 + kMs, h, n, s, ms);
  EXPECT_EQ((std::array{h, n, s, ms}), (std::array{12, 0, 0, 1}));
}

TEST(DateTime, RoundingToTheNextMidnightCarriesIntoTheDate) {
  int y, m, d, h, n, s, ms;
  // The value is 1e-10 day, about 0.009 ms, short of midnight. That rounds up to 24:00, so the
  // date must move to January 2 together with the time, or the result would be a day early.
  DecodeDateTime(36526.9999999999, y, m, d, h, n, s, ms);
  EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{2000, 1, 2, 0, 0, 0, 0}));
  EXPECT_EQ(DateOf(36526.9999999999), 36527);
  EXPECT_EQ(TimeOf(36526.9999999999), 0);
}

TEST(DateTime, DaysBeforeDayZeroKeepTheTimeAsAPositiveFraction) {
  int y, m, d, h, n, s, ms;
  // The whole part names the day and the fraction counts forward from its midnight, whatever the
  // sign. So -0.25 is 06:00 on day zero, the same moment as 0.25.
  DecodeDateTime(-1.25, y, m, d, h, n, s, ms);
  EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{1899, 12, 29, 6, 0, 0, 0}));
  DecodeDateTime(-0.25, y, m, d, h, n, s, ms);
  EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{1899, 12, 30, 6, 0, 0, 0}));
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  EXPECT_EQ(EncodeDateTime(1800, 1, 1, 18, 0, 0, 0), -36522.75);
  EXPECT_EQ(DateOf(-1.25), -1);
  EXPECT_EQ(TimeOf(-1.25), 0.25);
}

TEST(DateTime, PartAccessors) {
  const TDateTime value = 46112 + (((23 * 60 + 59) * 60 + 58) * 1000 + 999) * kMs;  // 2026-03-31 23:59:58.999
  EXPECT_EQ(YearOf(value), 2026);
  EXPECT_EQ(MonthOf(value), 3);
  EXPECT_EQ(DayOf(value), 31);
  EXPECT_EQ(HourOf(value), 23);
  EXPECT_EQ(MinuteOf(value), 59);
  EXPECT_EQ(SecondOf(value), 58);
  EXPECT_EQ(MilliSecondOf(value), 999);
}

TEST(DateTime, IncMonthClampsToTheMonthEndAndKeepsTheTime) {
  struct Case {
    int y, m, d, months;
    double expectedDay;
  };
  // The day is cut to the length of the target month. For -13 months, 2026 * 12 + 0 - 13 = 24299,
  // which is year 2024 with zero-based month 11, so December.
  const Case cases[] = {
      {2024, 1, 31, 1, 45351},   // 2024-02-29
      {2023, 1, 31, 1, 44985},   // 2023-02-28
      {2026, 3, 31, -1, 46081},  // 2026-02-28
      {2026, 12, 15, 1, 46402},  // 2027-01-15
      {2026, 1, 15, -13, 45641}, // 2024-12-15
      {2000, 2, 29, 48, 38046},  // 2004-02-29
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectedDay);
    // 10:30 is 10.5 / 24 = 0.4375 of a day.
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDateTime(c.y, c.m, c.d, 10, 30, 0, 0), c.months), c.expectedDay + 0.4375);
  }
  EXPECT_EQ(IncYear(EncodeDate(2000, 2, 29)), 36950);  // 2001-02-28
  EXPECT_EQ(IncYear(EncodeDate(2000, 2, 29), -100), EncodeDate(1900, 2, 28));
  // The default step of one month would reach the year 10000, and the next line would reach year
  // 0.
  EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1)), EConvertError);
  EXPECT_THROW(IncYear(EncodeDate(1, 6, 1), -1), EConvertError);
}

TEST(DateTime, SmallStepsFollowTheTimeLineAcrossDayZero) {
  struct Case {
    TDateTime got, expected;
  };
  // Plain addition goes wrong across day zero. -0.25 + 1 = 0.75 would be 18:00 on the same day,
  // while 06:00 a day later is 1.25. Likewise 46027.5 - 46030 = -2.5 on a straight time line,
  // which is noon on day -3 and so is written -3.5.
  const Case cases[] = {
      {IncHour(1.0 / 24, -2), -1 - 23.0 / 24},       // 1899-12-30 01:00 - 2 h = 1899-12-29 23:00
      {IncDay(-0.25), 1.25},                          // 1899-12-30 06:00 + 1 day
      {IncDay(-1.25), 0.25},                          // 1899-12-29 06:00 + 1 day
      {IncDay(46027.5, -46030), -3.5},                // 2026-01-05 12:00 back to 1899-12-27 12:00
      {IncMinute(46027 + 1439.0 / 1440), 46028},      // 2026-01-05 23:59 + 1 min
      {IncSecond(46028, -1), 46027 + 86399000 * kMs}, // 2026-01-06 00:00 - 1 s
      {IncMilliSecond(46027.5, 1), 46027.5 + kMs},
      {IncWeek(46027, 2), 46041},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.got, c.expected);
  EXPECT_THROW(IncDay(2958465.5), EConvertError);
  // The int64 sum itself fits, but it lies about 107 billion days out, far beyond the year 9999.
  EXPECT_THROW(IncMilliSecond(0, std::numeric_limits<int64_t>::max()), EConvertError);
}

TEST(DateTime, SpansBetweenMoments) {
  struct Case {
    TDateTime a, b;
    int64_t days, months, years;
  };
  // Months and years follow average lengths of 30.4375 and 365.25 days, cut to whole numbers, not
  // calendar dates. So 60 days are 1 month (1.97) and 61 are 2 (2.004), and the 365 days of 2001
  // give 11 months and 0 years.
  const Case cases[] = {
      {46027 + 10.0 / 24, 46028 + 9.99 / 24, 0, 0, 0},  // 23.99 hours
      {46027 + 10.0 / 24, 46028 + 10.0 / 24, 1, 0, 0},
      {-1.5, 0.5, 1, 0, 0},                              // 1899-12-29 12:00 .. 1899-12-30 12:00
      {36526, 36586, 60, 1, 0},                          // 2000-01-01 .. 2000-03-01
      {36526, 36587, 61, 2, 0},                          // .. 2000-03-02
      {46054, 46082, 28, 0, 0},                          // 2026-02-01 .. 2026-03-01
      {36526, 36892, 366, 12, 1},                        // 2000-01-01 .. 2001-01-01
      {36892, 37257, 365, 11, 0},                        // 2001-01-01 .. 2002-01-01
      {36526, 46023, 9497, 312, 26},                     // 2000-01-01 .. 2026-01-01
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.b);
    // Swapping the two moments must give the same counts, never negative ones.
    for (auto [x, y] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
      EXPECT_EQ(DaysBetween(x, y), c.days);
      EXPECT_EQ(MonthsBetween(x, y), c.months);
      EXPECT_EQ(YearsBetween(x, y), c.years);
    }
  }
}

TEST(DateTime, StartsAndEndsOfPeriods) {
  constexpr double kLastMs = 86399999 * kMs;
  const TDateTime midFeb2024 = 45337 + 8.0 / 24;  // 2024-02-15 08:00
  EXPECT_EQ(StartOfTheMonth(midFeb2024), 45323);  // 2024-02-01
  EXPECT_DOUBLE_EQ(EndOfTheMonth(midFeb2024), 45351 + kLastMs);
  EXPECT_DOUBLE_EQ(EndOfTheMonth(35.5), 60 + kLastMs);  // 1900-02-03 .. 1900-02-28
  EXPECT_EQ(StartOfTheYear(midFeb2024), 45292);         // 2024-01-01
  EXPECT_DOUBLE_EQ(EndOfTheYear(46100.3), 46387 + kLastMs);
  EXPECT_EQ(StartOfTheDay(midFeb2024), 45337);
  EXPECT_DOUBLE_EQ(EndOfTheDay(midFeb2024), 45337 + kLastMs);
  // The last millisecond of 1899-12-29 is further from zero than its midnight, so the time is
  // subtracted.
  EXPECT_DOUBLE_EQ(EndOfTheDay(-1.25), -1 - kLastMs);
}

TEST(DateTime, ComparesCalendarDaysOnly) {
  EXPECT_TRUE(SameDate(46027.1, 46027.9));
  EXPECT_FALSE(SameDate(46027.9, 46028.0));
  EXPECT_EQ(CompareDate(46027.9, 46028.0), -1);
  EXPECT_EQ(CompareDate(46028.0, 46027.9), 1);
  EXPECT_EQ(CompareDate(-1.5, -0.5), -1);  // 1899-12-29 before 1899-12-30
  // These are 06:00 and 18:00 of day zero, which has values on both sides of 0.
  EXPECT_TRUE(SameDate(-0.25, 0.75));      // both on 1899-12-30
}

TEST(DateTime, ValuesOutsideTheCalendarRaise) {
  // NaN compares false with everything, so a test for "too small or too large" would let it
  // through. The last two values lie just past each end of the calendar.
  const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, 2958466.0, -693594.5};
  for (double value : bad) {
    int y, m, d;
    EXPECT_THROW(DecodeDate(value, y, m, d), EConvertError) << value;
  }
  // The lowest int64 has no positive counterpart, so it must be refused before anything negates
  // it.
  EXPECT_THROW(LinearMsToDateTime(std::numeric_limits<int64_t>::min()), EConvertError);
}

}  // namespace
}  // namespace rtl
