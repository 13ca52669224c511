// Expected values were computed with python3 (datetime arithmetic; zoneinfo America/New_York for the
// daylight-saving zone, whose current rules the POSIX TZ string below repeats; CST-8 is a fixed UTC+8).
#include "rtl/unix_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "rtl/exception.h"

namespace rtl {
namespace {

TEST(UnixTime, MillisecondsBothWays) {
  struct Case {
    TDateTime utc;
    int64_t unixMs;
  };
  // The 1899 row lies before the usual TDateTime day zero, 1899-12-30, where the day is negative
  // but the time of day still counts forward.
  const Case cases[] = {
      {EncodeDate(1970, 1, 1), 0},
      {EncodeDateTime(2026, 3, 31, 23, 59, 59, 999), 1775001599999},
      {EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -2209226400000},
      {EncodeDate(1, 1, 1), -62135596800000},
      {EncodeDateTime(9999, 12, 31, 23, 59, 59, 999), 253402300799999},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeToUnixMs(c.utc), c.unixMs) << c.utc;
    EXPECT_DOUBLE_EQ(UnixMsToDateTime(c.unixMs), c.utc) << c.unixMs;
  }
  // One millisecond after the last row is the start of year 10000, which is out of range. The
  // largest int64_t must be refused too, not wrap round.
  EXPECT_THROW(UnixMsToDateTime(253402300800000), EConvertError);
  EXPECT_THROW(UnixMsToDateTime(std::numeric_limits<int64_t>::max()), EConvertError);
}

// Switches the process's time zone for a test and restores the previous one.
class InTimeZone : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* zone = std::getenv("TZ")) saved_ = zone;
  }
  // Runs after a failed assertion as well, so a zone does not leak into later tests. An unset TZ
  // is removed again rather than set to an empty text.
  void TearDown() override {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // The zone belongs to the whole process, and tzset makes the C library read the changed TZ.
  static void Use(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  // Empty when TZ was not set. It holds a copy, because the text getenv points to may change with
  // setenv.
  std::optional<std::string> saved_;
};

TEST_F(InTimeZone, ConvertsBetweenUtcAndLocalTime) {
  struct Case {
    const char* zone;
    TDateTime utc, local;
  };
  // POSIX zone strings count hours west of UTC, so CST-8 is eight hours ahead and 20:00 becomes
  // 04:00 the next day. In the last row clocks went from 02:00 to 03:00 at 07:00 UTC, so 07:30 UTC
  // is already 03:30 daylight time.
  const Case cases[] = {
      {"CST-8", EncodeDateTime(2026, 1, 5, 20, 0, 0, 0), EncodeDateTime(2026, 1, 6, 4, 0, 0, 0)},
      {"CST-8", EncodeDateTime(1899, 12, 29, 22, 0, 0, 500), EncodeDateTime(1899, 12, 30, 6, 0, 0, 500)},
      {"EST5EDT,M3.2.0,M11.1.0", EncodeDateTime(2026, 7, 1, 12, 0, 0, 0), EncodeDateTime(2026, 7, 1, 8, 0, 0, 0)},
      {"EST5EDT,M3.2.0,M11.1.0", EncodeDateTime(2026, 1, 15, 12, 0, 0, 0), EncodeDateTime(2026, 1, 15, 7, 0, 0, 0)},
      {"EST5EDT,M3.2.0,M11.1.0", EncodeDateTime(2026, 3, 8, 7, 30, 0, 250), EncodeDateTime(2026, 3, 8, 3, 30, 0, 250)},
  };
  for (const auto& c : cases) {
    Use(c.zone);
    EXPECT_DOUBLE_EQ(UtcToLocal(c.utc), c.local) << c.zone << " " << c.utc;
    EXPECT_DOUBLE_EQ(LocalToUtc(c.local), c.utc) << c.zone << " " << c.local;
  }
}

}  // namespace
}  // namespace rtl
