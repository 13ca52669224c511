#pragma once
// The CPU time of the calling thread, for tests of how work grows with its input: a busy machine, or a
// sanitizer build sharing it, does not count, and a test compares two costs of the same run rather than a
// cost with the machine's speed.

#include <time.h>

#include <functional>

namespace rtl::testing {

// One input ten times as long as each of ten short ones may cost at most this many times what the ten cost
// together: linear work over a larger working set (a sanitizer build's, a busy cache) stays under it, a
// scan per element (ten times) does not.
inline constexpr double kMostRatio = 5;

// Seconds of CPU time that work took on this thread.
inline double CpuSecondsOf(const std::function<void()>& work) {
  const auto now = [] {
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
  };
  const double start = now();
  work();
  return now() - start;
}

}  // namespace rtl::testing
