#pragma once
// Real-time helpers for tests of threads and clocks. A real-time bound only catches a hang: a test proves
// its behaviour by what happened, never by how fast a loaded machine was.

#include <chrono>
#include <functional>
#include <thread>

namespace rtl::testing {

// The real-time bound a test sets on what takes it no time (a virtual wait, a wake-up) or a few seconds:
// ten times any expected time and 30 s at least, so that it fails only on a hang.
constexpr int kHangGuardMs = 60000;
constexpr std::chrono::milliseconds kHangGuard{kHangGuardMs};

// Polls cond in real time, every pollMs; false if it did not hold within limitMs. A look that costs another
// process work (a picture from an X server) is taken less often than the default's every millisecond.
inline bool WaitUntilReal(const std::function<bool()>& cond, int limitMs, int pollMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!cond()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
  }
  return true;
}
inline bool WaitUntilReal(const std::function<bool()>& cond, int limitMs = kHangGuardMs) {
  return WaitUntilReal(cond, limitMs, 1);
}

inline void SleepReal(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class Stopwatch {
public:
  long long ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
  }

private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace rtl::testing
