#pragma once
// Real-time helpers for tests of threads and clocks. Bounds are generous: CI machines are slow and loaded.

#include <chrono>
#include <functional>
#include <thread>

namespace rtl::testing {

// Polls cond in real time; false if it did not hold within limitMs.
inline bool WaitUntilReal(const std::function<bool()>& cond, int limitMs = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!cond()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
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
