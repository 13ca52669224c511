/*
 * Converts date-time values to and from Unix milliseconds, and between UTC and local time by way
 * of them. The C library calls work in whole seconds, so milliseconds are set aside before the
 * call and added back after it.
 */
#include "rtl/unix_time.h"

#include <cerrno>
#include <ctime>
#include <string>

#include "rtl/exception.h"

namespace rtl {

namespace {

constexpr int64_t kUnixEpochLinearMs = static_cast<int64_t>(kUnixEpochDateTime) * kMsPerDay;

}  // namespace

int64_t DateTimeToUnixMs(TDateTime utc) { return DateTimeToLinearMs(utc) - kUnixEpochLinearMs; }

TDateTime UnixMsToDateTime(int64_t unixMs) {
  int64_t linear = 0;
  if (__builtin_add_overflow(unixMs, kUnixEpochLinearMs, &linear)) {
    throw EConvertError("Unix time " + std::to_string(unixMs) + " ms is outside the date range");
  }
  return LinearMsToDateTime(linear);
}

TDateTime UtcToLocal(TDateTime utc) {
  const int64_t unixMs = DateTimeToUnixMs(utc);
  // Kept in 0..999 before 1970 as well: -1 ms gives 999, and the second becomes -1 rather than 0.
  const int64_t msOfSecond = (unixMs % 1000 + 1000) % 1000;
  const std::time_t seconds = static_cast<std::time_t>((unixMs - msOfSecond) / 1000);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) throw EConvertError("Cannot convert UTC to local time");
  // The offset is the one in force at that instant, daylight saving included.
  return UnixMsToDateTime(unixMs + static_cast<int64_t>(local.tm_gmtoff) * 1000);
}

TDateTime LocalToUtc(TDateTime local) {
  int year, month, day, hour, minute, second, ms;
  DecodeDateTime(local, year, month, day, hour, minute, second, ms);
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // Negative makes mktime work out itself whether daylight saving applies.
  fields.tm_isdst = -1;
  // -1 is also a valid result, one second before the epoch, so only errno tells a failure, and it
  // must be cleared first.
  errno = 0;
  const std::time_t seconds = std::mktime(&fields);
  if (seconds == static_cast<std::time_t>(-1) && errno != 0) {
    throw EConvertError("Cannot convert local time to UTC");
  }
  return UnixMsToDateTime(static_cast<int64_t>(seconds) * 1000 + ms);
}

}  // namespace rtl
