#pragma once
// The two limits that end a network transfer a peer holds open, shared by every road that moves bytes:
//   - the read time-out without progress, where only a kilobyte moved counts as progress, so a peer
//     dripping a byte now and then cannot keep it alive;
//   - an overall deadline: from the moment the request first went out, the read time-out plus one second
//     for every kilobyte moved, so kilobytes that trickle in within each read time-out cannot hold it
//     either. A transfer slower on average than a kilobyte a second ends; a 100 KB body may take 100 s
//     beyond the read time-out, and a line slower than that cannot serve a clerk anyway.
// Time is the steady clock's: the socket waits it bounds are the kernel's, on real time.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace rtl {

class TransferDeadline {
public:
  using Clock = std::chrono::steady_clock;

  static constexpr int64_t kProgressBytes = 1024;
  static constexpr int64_t kFloorBytesPerSecond = 1024;

  // The request went out (again, after a redirect): the read time-out starts over, the deadline does not.
  void Sent(Clock::time_point now = Clock::now()) {
    RestartProgress(now);
    if (!firstSent_) firstSent_ = now;
  }
  // Bytes went either way.
  void Moved(size_t bytes, Clock::time_point now = Clock::now()) {
    moved_ += static_cast<int64_t>(bytes);
    movedSinceProgress_ += static_cast<int64_t>(bytes);
    if (movedSinceProgress_ >= kProgressBytes) RestartProgress(now);
  }
  // The transfer waited on its own caller, not on the peer: the read time-out starts over.
  void RestartProgress(Clock::time_point now = Clock::now()) {
    lastProgress_ = now;
    movedSinceProgress_ = 0;
  }
  // Whether the request went out; before that the connect time-out is the only limit.
  bool Started() const { return firstSent_.has_value(); }
  // Milliseconds left before the read time-out or the deadline, whichever comes first; 0 or less: over.
  // Only once Started.
  int64_t MillisecondsLeft(int64_t readTimeoutMs, Clock::time_point now = Clock::now()) const {
    using std::chrono::milliseconds;
    const auto idleEnd = lastProgress_ + milliseconds(readTimeoutMs);
    const auto deadline = *firstSent_ + milliseconds(readTimeoutMs) + milliseconds(moved_ * 1000 / kFloorBytesPerSecond);
    return std::chrono::duration_cast<milliseconds>(std::min(idleEnd, deadline) - now).count();
  }

private:
  Clock::time_point lastProgress_ = Clock::now();
  int64_t movedSinceProgress_ = 0;
  std::optional<Clock::time_point> firstSent_;
  int64_t moved_ = 0;
};

}  // namespace rtl
