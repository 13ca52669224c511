/*
 * Converts TDateTime values to and from calendar fields and does date arithmetic on them. Decoding
 * goes through Split, which takes the checked and rounded millisecond count of DateTimeToLinearMs
 * and cuts it into a day and a time of day; CivilFromDays then turns the day into year, month and
 * day. Arithmetic shifts the linear count or a month count and comes back through
 * LinearMsToDateTime, which checks the range again. The Try encoders report bad fields by
 * returning false, while the plain encoders raise EConvertError.
 */
#include "rtl/date_time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "rtl/exception.h"
#include "rtl/number_text.h"

namespace rtl {

namespace {

constexpr int64_t kMinDay = -693593;  // 0001-01-01
constexpr int64_t kMaxDay = 2958465;  // 9999-12-31
constexpr int64_t kMinLinearMs = kMinDay * kMsPerDay;
constexpr int64_t kMaxLinearMs = (kMaxDay + 1) * kMsPerDay - 1;
constexpr int64_t kDaysFrom1970To1899 = 25569;

// Rounds the quotient down where C++ division would cut toward zero, so times before day 0 fall in
// the right day: FloorDiv(-1, kMsPerDay) is -1, which leaves 86399999 ms.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

[[noreturn]] void ThrowInvalidValue(double value) {
  throw EConvertError("'" + FloatToStr(value) + "' is not a valid date and time");
}

// Proleptic Gregorian day count (days since 1970-01-01, the civil-from-days algorithm).
int64_t DaysFromCivil(int64_t y, int month, int day) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last.
  y -= month <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yearOfEra = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 31 for April, 61 for
  // May.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const int64_t era = FloorDiv(days, 146097);
  const int64_t dayOfEra = days - era * 146097;
  // Taking out the leap days first keeps the result in 0..399: the era's last day, 146096, gives
  // (146096 - 100 + 4 - 1) / 365 = 399.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

int64_t DayNumber(int year, int month, int day) { return DaysFromCivil(year, month, day) + kDaysFrom1970To1899; }

struct DayAndTime {
  int64_t day;      // days since 1899-12-30
  int64_t msOfDay;  // 0 .. kMsPerDay - 1
};

// msOfDay is never negative: -1.25 is -64800000 ms, which splits into day -1 and 21600000 ms,
// 06:00.
DayAndTime Split(TDateTime value) {
  const int64_t linear = DateTimeToLinearMs(value);
  const int64_t day = FloorDiv(linear, kMsPerDay);
  return {day, linear - day * kMsPerDay};
}

TDateTime Join(int64_t day, int64_t msOfDay) { return LinearMsToDateTime(day * kMsPerDay + msOfDay); }

int64_t TimeMs(int hour, int minute, int second, int ms) {
  return ((hour * 60LL + minute) * 60 + second) * 1000 + ms;
}

TDateTime AddMs(TDateTime value, int64_t delta) {
  int64_t sum = 0;
  // The delta may be any 64-bit count, so the sum is checked for overflow before
  // LinearMsToDateTime checks its range.
  if (__builtin_add_overflow(DateTimeToLinearMs(value), delta, &sum)) ThrowInvalidValue(value);
  return LinearMsToDateTime(sum);
}

int64_t SpanMs(TDateTime a, TDateTime b) {
  const int64_t diff = DateTimeToLinearMs(a) - DateTimeToLinearMs(b);
  return diff < 0 ? -diff : diff;
}

}  // namespace

int64_t DateTimeToLinearMs(TDateTime value) {
  // Casting a NaN, an infinity or a huge double to int64_t is undefined, so this coarse bound
  // comes before the cast and the exact range check after.
  if (!std::isfinite(value) || std::fabs(value) > 4.0e6) ThrowInvalidValue(value);
  const double whole = std::trunc(value);
  int64_t day = static_cast<int64_t>(whole);
  // The fraction counts forward from midnight whatever the sign, so 0.25 and -0.25 both mean 06:00
  // on day 0.
  int64_t msOfDay = std::llround(std::fabs(value - whole) * static_cast<double>(kMsPerDay));
  if (msOfDay >= kMsPerDay) {  // rounded up to the next midnight, away from day 0
    msOfDay -= kMsPerDay;
    day += value < 0 ? -1 : 1;
  }
  const int64_t linear = day * kMsPerDay + msOfDay;
  if (linear < kMinLinearMs || linear > kMaxLinearMs) ThrowInvalidValue(value);
  return linear;
}

TDateTime LinearMsToDateTime(int64_t ms) {
  if (ms < kMinLinearMs || ms > kMaxLinearMs) {
    throw EConvertError("'" + std::to_string(ms) + "' ms is outside the date range");
  }
  const int64_t day = FloorDiv(ms, kMsPerDay);
  const double time = static_cast<double>(ms - day * kMsPerDay) / static_cast<double>(kMsPerDay);
  // Before day 0 the time is subtracted: day -1 at 06:00 becomes -1.25, not -0.75.
  return day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DaysInMonth(TDateTime value) {
  int year, month, day;
  DecodeDate(value, year, month, day);
  return DaysInAMonth(year, month);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  // A bad month needs no test of its own: DaysInAMonth returns 0 for it, so no day passes. On
  // failure result keeps its value.
  if (year < 1 || year > 9999 || day < 1 || day > DaysInAMonth(year, month)) return false;
  result = static_cast<double>(DayNumber(year, month, day));
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result)) throw EConvertError("Invalid argument to date encode");
  return result;
}

bool TryEncodeTime(int hour, int minute, int second, int ms, TDateTime& result) {
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 || ms < 0 || ms >= 1000) {
    return false;
  }
  result = static_cast<double>(TimeMs(hour, minute, second, ms)) / static_cast<double>(kMsPerDay);
  return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int ms) {
  TDateTime result = 0;
  if (!TryEncodeTime(hour, minute, second, ms, result)) throw EConvertError("Invalid argument to time encode");
  return result;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms,
                       TDateTime& result) {
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, ms, time)) return false;
  // Adding date and time as doubles would go wrong before day 0, so the parts are joined as
  // milliseconds.
  result = Join(static_cast<int64_t>(date), TimeMs(hour, minute, second, ms));
  return true;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms) {
  TDateTime result = 0;
  if (!TryEncodeDateTime(year, month, day, hour, minute, second, ms, result)) {
    throw EConvertError("Invalid argument to date and time encode");
  }
  return result;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  CivilFromDays(Split(value).day - kDaysFrom1970To1899, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& ms) {
  const int64_t msOfDay = Split(value).msOfDay;
  ms = static_cast<int>(msOfDay % 1000);
  second = static_cast<int>(msOfDay / 1000 % 60);
  minute = static_cast<int>(msOfDay / 60000 % 60);
  hour = static_cast<int>(msOfDay / 3600000);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& ms) {
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, ms);
}

// Not a plain truncation: the value is rounded to the millisecond first, so 2.9999999999 gives 3.
TDateTime DateOf(TDateTime value) { return static_cast<double>(Split(value).day); }

TDateTime TimeOf(TDateTime value) {
  return static_cast<double>(Split(value).msOfDay) / static_cast<double>(kMsPerDay);
}

int YearOf(TDateTime value) {
  int year, month, day;
  DecodeDate(value, year, month, day);
  return year;
}

int MonthOf(TDateTime value) {
  int year, month, day;
  DecodeDate(value, year, month, day);
  return month;
}

int DayOf(TDateTime value) {
  int year, month, day;
  DecodeDate(value, year, month, day);
  return day;
}

int HourOf(TDateTime value) { return static_cast<int>(Split(value).msOfDay / 3600000); }
int MinuteOf(TDateTime value) { return static_cast<int>(Split(value).msOfDay / 60000 % 60); }
int SecondOf(TDateTime value) { return static_cast<int>(Split(value).msOfDay / 1000 % 60); }
int MilliSecondOf(TDateTime value) { return static_cast<int>(Split(value).msOfDay % 1000); }

int DayOfWeek(TDateTime value) {
  // Day 0 was a Saturday.
  const int64_t day = Split(value).day;
  // Day 0 gives 6 + 1 = 7, Saturday, and day 1 gives 0 + 1 = 1, Sunday; FloorDiv keeps the
  // remainder in 0..6 for earlier days.
  return static_cast<int>(day + 6 - FloorDiv(day + 6, 7) * 7) + 1;
}

namespace {

TDateTime AddMonths(TDateTime value, int64_t months) {
  const DayAndTime parts = Split(value);
  int year, month, day;
  CivilFromDays(parts.day - kDaysFrom1970To1899, year, month, day);
  // Months since year 0, so carries and borrows over years take one division: November 2023 plus 3
  // is 24289, which is year 2024, remainder 1, February.
  const int64_t total = year * 12LL + (month - 1) + months;
  const int64_t newYear = FloorDiv(total, 12);
  const int newMonth = static_cast<int>(total - newYear * 12) + 1;
  // Tested before the casts below, as a large step can give a year that does not fit an int.
  if (newYear < 1 || newYear > 9999) throw EConvertError("Invalid argument to date encode");
  const int newDay = std::min(day, DaysInAMonth(static_cast<int>(newYear), newMonth));
  return Join(DayNumber(static_cast<int>(newYear), newMonth, newDay), parts.msOfDay);
}

}  // namespace

// The clamped day is not restored: January 31 plus one month and minus one month is January 28, or
// 29 in a leap year.
TDateTime IncMonth(TDateTime value, int months) { return AddMonths(value, months); }
TDateTime IncYear(TDateTime value, int years) { return AddMonths(value, years * 12LL); }
// The factors here and below are 64-bit, so no int count overflows the product; AddMs rejects a
// result outside the date range.
TDateTime IncWeek(TDateTime value, int weeks) { return AddMs(value, weeks * (7 * kMsPerDay)); }
TDateTime IncDay(TDateTime value, int days) { return AddMs(value, days * kMsPerDay); }
TDateTime IncHour(TDateTime value, int hours) { return AddMs(value, hours * 3600000LL); }
TDateTime IncMinute(TDateTime value, int minutes) { return AddMs(value, minutes * 60000LL); }
TDateTime IncSecond(TDateTime value, int seconds) { return AddMs(value, seconds * 1000LL); }
TDateTime IncMilliSecond(TDateTime value, int64_t ms) { return AddMs(value, ms); }

int64_t DaysBetween(TDateTime now, TDateTime then) { return SpanMs(now, then) / kMsPerDay; }

int64_t MonthsBetween(TDateTime now, TDateTime then) {
  return static_cast<int64_t>(static_cast<double>(SpanMs(now, then)) / kMsPerDay / kApproxDaysPerMonth);
}

// 365 days fall short of 365.25, so 2023-01-01 to 2024-01-01 counts as 0 years.
int64_t YearsBetween(TDateTime now, TDateTime then) {
  return static_cast<int64_t>(static_cast<double>(SpanMs(now, then)) / kMsPerDay / kApproxDaysPerYear);
}

TDateTime StartOfTheDay(TDateTime value) { return DateOf(value); }
TDateTime EndOfTheDay(TDateTime value) { return Join(Split(value).day, kMsPerDay - 1); }

TDateTime StartOfTheMonth(TDateTime value) {
  int year, month, day;
  DecodeDate(value, year, month, day);
  return EncodeDate(year, month, 1);
}

TDateTime EndOfTheMonth(TDateTime value) {
  int year, month, day;
  DecodeDate(value, year, month, day);
  return EncodeDateTime(year, month, DaysInAMonth(year, month), 23, 59, 59, 999);
}

TDateTime StartOfTheYear(TDateTime value) { return EncodeDate(YearOf(value), 1, 1); }
TDateTime EndOfTheYear(TDateTime value) { return EncodeDateTime(YearOf(value), 12, 31, 23, 59, 59, 999); }

// Going through Split matters before day 0, where -1.75 and -1.25 are the same day and the doubles
// run backwards within it.
int CompareDate(TDateTime a, TDateTime b) {
  const int64_t dayA = Split(a).day, dayB = Split(b).day;
  return dayA < dayB ? -1 : (dayA > dayB ? 1 : 0);
}

bool SameDate(TDateTime a, TDateTime b) { return CompareDate(a, b) == 0; }

}  // namespace rtl
