#pragma once
// TDateTime: a double counting days since 1899-12-30 00:00; the fraction is the time of day.
// Before 1899-12-30 the integer part is still the day and the fraction's absolute value the time,
// so -1.25 is 1899-12-29 06:00. Valid dates run from 0001-01-01 to 9999-12-31.
// Decoding rounds to the nearest millisecond; a value outside the valid range raises EConvertError.

#include <cstdint>

namespace rtl {

using TDateTime = double;

constexpr double kHoursPerDay = 24.0;
constexpr int64_t kMsPerDay = 86400000;
constexpr double kApproxDaysPerMonth = 30.4375;  // averaged over four years
constexpr double kApproxDaysPerYear = 365.25;

// Milliseconds since 1899-12-30 00:00 on a straight time line (negative before it). Arithmetic on
// dates goes through this count, which, unlike the double, is continuous across day 0.
int64_t DateTimeToLinearMs(TDateTime value);
TDateTime LinearMsToDateTime(int64_t ms);

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);  // 0 for a month outside 1..12
int DaysInMonth(TDateTime value);

bool TryEncodeDate(int year, int month, int day, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);  // EConvertError on an invalid date
bool TryEncodeTime(int hour, int minute, int second, int ms, TDateTime& result);
TDateTime EncodeTime(int hour, int minute, int second, int ms);  // EConvertError on an invalid time
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms,
                       TDateTime& result);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms);

void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& ms);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& ms);

TDateTime DateOf(TDateTime value);  // the day at 00:00
TDateTime TimeOf(TDateTime value);  // the time of day as a value on day 0 (never negative)
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
int HourOf(TDateTime value);
int MinuteOf(TDateTime value);
int SecondOf(TDateTime value);
int MilliSecondOf(TDateTime value);
int DayOfWeek(TDateTime value);  // 1 = Sunday .. 7 = Saturday

// Moves by whole months; a day past the end of the target month becomes its last day. Keeps the time.
TDateTime IncMonth(TDateTime value, int months = 1);
TDateTime IncYear(TDateTime value, int years = 1);
TDateTime IncWeek(TDateTime value, int weeks = 1);
TDateTime IncDay(TDateTime value, int days = 1);
TDateTime IncHour(TDateTime value, int hours = 1);
TDateTime IncMinute(TDateTime value, int minutes = 1);
TDateTime IncSecond(TDateTime value, int seconds = 1);
TDateTime IncMilliSecond(TDateTime value, int64_t ms = 1);

// Whole units between two moments, always >= 0. Months and years use the approximate lengths above
// (so 02-01 to 03-01 is 0 months), as the original did.
int64_t DaysBetween(TDateTime now, TDateTime then);
int64_t MonthsBetween(TDateTime now, TDateTime then);
int64_t YearsBetween(TDateTime now, TDateTime then);

TDateTime StartOfTheDay(TDateTime value);
TDateTime EndOfTheDay(TDateTime value);  // 23:59:59.999
TDateTime StartOfTheMonth(TDateTime value);
TDateTime EndOfTheMonth(TDateTime value);  // last day, 23:59:59.999
TDateTime StartOfTheYear(TDateTime value);
TDateTime EndOfTheYear(TDateTime value);  // 12-31 23:59:59.999

// Compares the calendar days only: -1, 0 or 1.
int CompareDate(TDateTime a, TDateTime b);
bool SameDate(TDateTime a, TDateTime b);

}  // namespace rtl
