#pragma once
// The state of one request while libcurl runs it: where the body comes from and goes, the progress
// reported so far, the last moment the transfer made progress, its overall deadline, and an exception
// raised inside a callback (kept here and raised again once libcurl has returned, as it must not cross
// libcurl's C frames).

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace rtl {
class Stream;
}

namespace brannoch {

class TIdHTTP;

struct Transfer {
  explicit Transfer(TIdHTTP& client) : owner(client) {}

  TIdHTTP& owner;
  rtl::Stream* source = nullptr;
  rtl::Stream* sink = nullptr;
  int64_t sourceSize = 0;
  int64_t sent = 0;
  int64_t received = 0;
  bool writeBegun = false;
  bool writeEnded = false;
  bool readBegun = false;
  bool newConnection = false;
  bool requestSent = false;  // a connection stood and the request went out (or began to)
  std::string errorBody;     // the body of an answer that raises (capped)
  // The read time-out runs from here: a peer dripping a byte now and then must not hold a request
  // open for ever, so only a kilobyte moved counts as progress.
  std::chrono::steady_clock::time_point lastProgress = std::chrono::steady_clock::now();
  int64_t movedSinceProgress = 0;
  // The kilobytes that trickle in within each read time-out must not hold a request either: from the
  // moment it first went out, a request has the read time-out plus one second for every kilobyte moved.
  // So a transfer slower on average than a kilobyte a second ends, and a 100 KB body may take 100 s
  // beyond the read time-out; a line slower than that cannot serve a clerk anyway.
  std::optional<std::chrono::steady_clock::time_point> firstSent;
  int64_t moved = 0;
  std::exception_ptr failure;
  bool abandoned = false;     // Disconnect was called while the transfer ran: every callback stops it
  bool readTimedOut = false;  // no progress for the read time-out, or past the deadline

  static constexpr int64_t kProgressBytes = 1024;
  static constexpr int64_t kFloorBytesPerSecond = 1024;

  void Moved(size_t bytes) {
    moved += static_cast<int64_t>(bytes);
    movedSinceProgress += static_cast<int64_t>(bytes);
    if (movedSinceProgress >= kProgressBytes) RestartProgress();
  }
  void RestartProgress() {
    lastProgress = std::chrono::steady_clock::now();
    movedSinceProgress = 0;
  }
  // The request went out (again, after a redirect): the read time-out starts over, the deadline does not.
  void Sent() {
    RestartProgress();
    if (!firstSent) firstSent = lastProgress;
  }
  // Milliseconds left before the read time-out or the deadline, whichever comes first; 0 or less: over.
  int64_t MillisecondsLeft(int readTimeoutMs) const {
    using std::chrono::milliseconds;
    const auto now = std::chrono::steady_clock::now();
    const auto idleEnd = lastProgress + milliseconds(readTimeoutMs);
    const auto deadline = *firstSent + milliseconds(readTimeoutMs) + milliseconds(moved * 1000 / kFloorBytesPerSecond);
    return std::chrono::duration_cast<milliseconds>(std::min(idleEnd, deadline) - now).count();
  }
};

}  // namespace brannoch
