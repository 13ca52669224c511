// The read time-out and the overall deadline of a transfer, on a time line given by the test.

#include <gtest/gtest.h>

#include <vector>

#include "rtl/transfer_deadline.h"

namespace rtl {
namespace {

using std::chrono::milliseconds;

// Each step stands for one call on TransferDeadline: Sent, Moved or RestartProgress.
enum class Step { kSent, kMoved, kCallerWaited };

// Times count from an origin shared by all events of a case; bytes matters only for kMoved.
struct Event {
  Step step;
  int atMs;
  size_t bytes = 0;
};

constexpr int64_t kReadTimeoutMs = 3000;

// The time left is the earlier limit minus the time of asking, and it goes negative once that
// limit has passed. In the row short of a kilobyte, 1000 + 23 bytes are one less than 1024, so the
// read time-out still ends at 3000. With 1024 bytes at 500 it moves to 3500, which leaves 2500 at
// 1000. In the last row it moves to 5500, but the deadline stays at 3000 and leaves 400 at 2600.
TEST(TransferDeadlineTest, TheEarlierOfTheReadTimeOutAndTheDeadlineIsLeft) {
  const struct {
    const char* what;
    std::vector<Event> events;
    int askedAtMs;
    int64_t leftMs;
  } cases[] = {
      {"silence after the request", {{Step::kSent, 0}}, 1000, 2000},
      {"a time-out passed", {{Step::kSent, 0}}, 3500, -500},
      {"bytes short of a kilobyte are no progress",
       {{Step::kSent, 0}, {Step::kMoved, 500, 1000}, {Step::kMoved, 900, 23}},
       1000,
       2000},
      {"a kilobyte restarts the read time-out", {{Step::kSent, 0}, {Step::kMoved, 500, 1024}}, 1000, 2500},
      // Read time-out until 7000; deadline 3000 + 2200 bytes at a kilobyte a second, 5148.
      {"kilobyte bursts within each time-out meet the deadline",
       {{Step::kSent, 0}, {Step::kMoved, 2000, 1100}, {Step::kMoved, 4000, 1100}},
       5000,
       148},
      // Read time-out until 5500; the deadline still runs from the first send: 3000 + 2000, 5000.
      {"a second send restarts the read time-out, not the deadline",
       {{Step::kSent, 0}, {Step::kMoved, 1000, 2048}, {Step::kSent, 2500}},
       4000,
       1000},
      {"the caller's own wait restarts the read time-out, not the deadline",
       {{Step::kSent, 0}, {Step::kCallerWaited, 2500}},
       2600,
       400},
  };
  // The clock is read once and later times are computed from it, so nothing sleeps and the
  // expected values are exact.
  const TransferDeadline::Clock::time_point origin = TransferDeadline::Clock::now();
  const auto at = [origin](int ms) { return origin + milliseconds(ms); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TransferDeadline deadline;
    for (const Event& event : c.events) {
      switch (event.step) {
        case Step::kSent: deadline.Sent(at(event.atMs)); break;
        case Step::kMoved: deadline.Moved(event.bytes, at(event.atMs)); break;
        case Step::kCallerWaited: deadline.RestartProgress(at(event.atMs)); break;
      }
    }
    EXPECT_EQ(deadline.MillisecondsLeft(kReadTimeoutMs, at(c.askedAtMs)), c.leftMs);
  }
}

TEST(TransferDeadlineTest, OnlyARequestSentStartsTheLimits) {
  TransferDeadline deadline;
  // Bytes that move before a request is sent must not start the limits, however many they are.
  deadline.Moved(4096);
  EXPECT_FALSE(deadline.Started());
  deadline.Sent();
  EXPECT_TRUE(deadline.Started());
}

}  // namespace
}  // namespace rtl
