// Day numbers were computed with python3: (date(y, m, d) - date(1899, 12, 30)).days.
#include "rtl/date_time_parse.h"

#include <gtest/gtest.h>

#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/exception.h"

namespace rtl {
namespace {

// Sums the parts as whole milliseconds and divides once, so only that division rounds.
// 08:09:10.000 is 29350000 / 86400000, and the largest sum used here, 86399999, fits an int.
double TimeFraction(int h, int n, int s, int ms) { return (((h * 60 + n) * 60 + s) * 1000 + ms) / 86400000.0; }

// "Now" is 2026-06-15 10:00 for the current year and the two-digit year window.
class FixedClock : public Clock {
public:
  double Now() override { return 46188 + 10.0 / 24; }
  double UtcNow() override { return 46188 + 2.0 / 24; }
  uint64_t TickCount64() override { return 0; }
  void Sleep(uint32_t) override {}
  // Asks the predicate once and returns its answer, without waiting or releasing the lock.
  bool WaitFor(std::unique_lock<std::mutex>&, std::condition_variable&, uint32_t,
               const std::function<bool()>& pred) override {
    return pred();
  }
};

class DateParsing : public ::testing::Test {
protected:
  void SetUp() override { SetClock(&clock_); }
  // Runs before the fixture is destroyed, so the pointer to clock_ is withdrawn while clock_ still
  // exists.
  void TearDown() override { SetClock(nullptr); }
  FixedClock clock_;
};

// A function passed as a value loses its default arguments, so the settings are given explicitly.
// The expected message quotes the input unchanged, blanks included. An exception of another type
// is not caught here and fails the test through gtest.
template <typename Parse>
void ExpectConvertError(Parse parse, const std::string& text, const std::string& what) {
  try {
    parse(text, DefaultFormatSettings());
    ADD_FAILURE() << text;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + text + "' is not a valid " + what);
  }
}

struct ParseCase {
  const char* text;
  double expected;
};

TEST_F(DateParsing, ReadsDatesInTheOrderOfTheShortFormat) {
  // Two parts are month and day, with the year taken from the clock: "01-05" is 2026-01-05.
  // Two-digit years land in the hundred years from 1976 to 2075, so 76 gives 1976 and 75 gives
  // 2075. Four digits are taken as written, so "0075" is the year 75.
  const ParseCase cases[] = {
      {"2026-01-05", 46027}, {"2026-1-5", 46027},   {" 2026 - 01 - 05 ", 46027}, {"2024-02-29", 45351},
      {"2000-2-29", 36585},  {"1899-12-29", -1},   {"0001-01-01", -693593},     {"01-05", 46027},
      {"26-01-05", 46027},   {"76-01-05", 27764}, {"75-01-05", 63924},         {"0075-01-05", -666561},
  };
  for (const auto& c : cases) {
    TDateTime value = 0;
    EXPECT_TRUE(TryStrToDate(c.text, value)) << c.text;
    EXPECT_EQ(value, c.expected) << c.text;
    EXPECT_EQ(StrToDate(c.text), c.expected) << c.text;
  }
  FormatSettings dayFirst;
  dayFirst.shortDateFormat = "dd/MM/yyyy";
  dayFirst.dateSeparator = '/';
  EXPECT_EQ(StrToDate("05/01/2026", dayFirst), 46027);
  EXPECT_EQ(StrToDate("05/01", dayFirst), 46027);
  FormatSettings monthFirst = dayFirst;
  monthFirst.shortDateFormat = "M/d/yyyy";
  EXPECT_EQ(StrToDate("01/05/2026", monthFirst), 46027);
  EXPECT_EQ(StrToDate("1/5/26", monthFirst), 46027);
  FormatSettings noWindow;
  // With a zero window the two digits stay in the clock's century, so 99 is 2099 and not 1999.
  noWindow.twoDigitYearCenturyWindow = 0;
  EXPECT_EQ(StrToDate("99-01-01", noWindow), 72686);  // 2099-01-01
}

TEST_F(DateParsing, RejectsWhatIsNotADate) {
  // "2026-01" fails although "01-05" passes above: two parts mean month and day, and 2026 is no
  // month. Text after a complete date is refused too, even a valid time.
  const char* bad[] = {"2026/01/05", "20260105", "2023-02-29", "2026-13-01", "2026-00-10", "", "   ",
                       "abc",        "2026-01-05x", "2026-01",   "2026-01-",   "-01-05",     "2026-01-05 10:00",
                       "12026-01-05"};
  for (const char* text : bad) {
    // The 42 must survive, since a failed parse may not touch the caller's variable.
    TDateTime value = 42;
    EXPECT_FALSE(TryStrToDate(text, value)) << text;
    EXPECT_EQ(value, 42) << text;
    EXPECT_EQ(StrToDateDef(text, 123.5), 123.5) << text;
    ExpectConvertError(StrToDate, text, "date");
  }
  EXPECT_EQ(StrToDateDef("2026-01-05", 123.5), 46027);
}

TEST_F(DateParsing, ReadsTimes) {
  // Digits after the point count milliseconds and are not a decimal fraction: ".5" is 5 ms, not
  // 500. With a marker, 12 am is hour 0 and 12 pm stays 12.
  const ParseCase cases[] = {
      {"08:09:10", TimeFraction(8, 9, 10, 0)},   {"8:9", TimeFraction(8, 9, 0, 0)},
      {"8", TimeFraction(8, 0, 0, 0)},            {"08:09:10.007", TimeFraction(8, 9, 10, 7)},
      {"08:09:10.5", TimeFraction(8, 9, 10, 5)},  {"23:59:59.999", TimeFraction(23, 59, 59, 999)},
      {"下午 3:00", TimeFraction(15, 0, 0, 0)},   {"3:00 PM", TimeFraction(15, 0, 0, 0)},
      {"3:00pm", TimeFraction(15, 0, 0, 0)},      {"12:00 am", 0},
      {"12:30 上午", TimeFraction(0, 30, 0, 0)},  {"12:30 下午", TimeFraction(12, 30, 0, 0)},
  };
  for (const auto& c : cases) {
    // Starts at -1 because "12:00 am" yields 0, which an unwritten zero would imitate.
    TDateTime value = -1;
    EXPECT_TRUE(TryStrToTime(c.text, value)) << c.text;
    EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
  }
  // With a marker the hour must lie in 1 to 12, so both 13 and 0 fail.
  const char* bad[] = {"13:00 PM", "0:00 AM", "24:00", "08:60", "08:09:", "08::09", "08:09:10.1000", "abc", "",
                       "08:09 x"};
  for (const char* text : bad) {
    TDateTime value = 0;
    EXPECT_FALSE(TryStrToTime(text, value)) << text;
    EXPECT_EQ(StrToTimeDef(text, 0.75), 0.75) << text;
    EXPECT_THROW(StrToTime(text), EConvertError) << text;
  }
  ExpectConvertError(StrToTime, "25:00", "time");
}

TEST_F(DateParsing, ReadsDateAndTime) {
  // Before day zero the time is subtracted from the day number: 1899-12-29 is -1, and 06:00 makes
  // it -1.25, not -0.75.
  const ParseCase cases[] = {
      {"2026-01-05 08:09:10", 46027 + TimeFraction(8, 9, 10, 0)},
      {"2026-01-05 08:09", 46027 + TimeFraction(8, 9, 0, 0)},
      {"2026-01-05", 46027},
      {"08:09", TimeFraction(8, 9, 0, 0)},
      {"1899-12-29 06:00", -1.25},
      {"2026-01-05 下午 1:00", 46027 + TimeFraction(13, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    TDateTime value = 0;
    EXPECT_TRUE(TryStrToDateTime(c.text, value)) << c.text;
    EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
  }
  const char* bad[] = {"2026-01-05 25:00", "2026-01-05 08:00 x", "2026-01-05T08:00", "2026/01/05 08:00", "", "x"};
  for (const char* text : bad) {
    TDateTime value = 0;
    EXPECT_FALSE(TryStrToDateTime(text, value)) << text;
    EXPECT_EQ(StrToDateTimeDef(text, 9.5), 9.5) << text;
    ExpectConvertError(StrToDateTime, text, "date and time");
  }
}

TEST_F(DateParsing, ReadsBackWhatDateTimeToStrWrites) {
  // These values fall on whole seconds and include a leap day's last second, a moment before day
  // zero (1899-12-29 06:30) and the last calendar day.
  const double values[] = {46027, 46027 + TimeFraction(8, 9, 10, 0), 45351 + TimeFraction(23, 59, 59, 0),
                           -1 - TimeFraction(6, 30, 0, 0), 2958465 + TimeFraction(12, 0, 1, 0)};
  for (double value : values) EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(value)), value) << value;
}

}  // namespace
}  // namespace rtl
