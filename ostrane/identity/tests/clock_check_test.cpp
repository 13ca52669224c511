// The clock check after a passed identity check: the gateway's day against the local one.

#include "ostrane/identity/clock_check.h"

#include <gtest/gtest.h>

#include "rtl/date_time.h"

namespace ostrane {
namespace {

// One minute before midnight, so that the calendar day and the distance in time disagree:
// kThisMorning is almost 24 hours away yet the same day, kTomorrow one minute away yet another
// day.
const double kNow = rtl::EncodeDateTime(2026, 3, 12, 23, 59, 0, 0);
const double kThisMorning = rtl::EncodeDateTime(2026, 3, 12, 0, 0, 1, 0);
const double kYesterday = rtl::EncodeDateTime(2026, 3, 11, 23, 59, 59, 0);
const double kTomorrow = rtl::EncodeDateTime(2026, 3, 13, 0, 0, 0, 0);

constexpr char kMismatch[] = "当前服务器时间为2026年03月11日，\r\n本机时间为2026年03月12日，请修改本机时间。";

struct Asked {
  bool answers = true;
  double received = 0, processed = 0;
  int calls = 0;
  // The lambda writes both times even when it reports failure, so the last row can prove that they
  // are then ignored. It holds this, so the object must outlive it.
  AskServerTimes Ask() {
    return [this](double& r, double& p) {
      ++calls;
      r = received;
      p = processed;
      return answers;
    };
  }
};

TEST(ClockCheckTest, TheGatewaysDayDecides) {
  const struct {
    const char* name;
    double gatewayDate;
    Asked asked;
    std::string message;
    int calls;
  } cases[] = {
      {"no gateway date", 0, {}, "", 0},
      {"the gateway's date is today", kThisMorning, {}, "", 0},
      {"asked: received today", kYesterday, {true, kThisMorning, kYesterday}, "", 1},
      {"asked: processed today", kYesterday, {true, kYesterday, kNow}, "", 1},
      {"asked: both yesterday", kTomorrow, {true, kYesterday, kYesterday}, kMismatch, 1},
      {"the question fails: the gateway's date", kYesterday, {false, kTomorrow, kNow}, kMismatch, 1},
  };
  // Copied by value because Ask is not const and counts its calls in the copy.
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    // With kTomorrow from the gateway and kYesterday answered, the message names the 11th: the
    // answer replaces the gateway's date.
    EXPECT_EQ(ClockMismatch(c.gatewayDate, c.asked.Ask(), kNow), c.message);
    EXPECT_EQ(c.asked.calls, c.calls);
  }
}

}  // namespace
}  // namespace ostrane
