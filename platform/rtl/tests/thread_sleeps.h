#pragma once
// How often the calling thread has gone to sleep, as the kernel counts it (its voluntary context switches).
// A wait that wakes every few milliseconds to look again goes to sleep at each look; one that waits for a
// change goes to sleep about once for each change. Tests let kQuietMs of real time pass with nothing
// changing and expect no more than kFewSleeps: a poll of 1 to 10 ms sleeps 50 to 500 times meanwhile.

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace rtl::testing {

constexpr int kQuietMs = 500;
constexpr uint64_t kFewSleeps = 20;

inline uint64_t SleepsOfThisThread() {
  const std::string field = "voluntary_ctxt_switches:";
  std::ifstream status("/proc/thread-self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stoull(line.substr(field.size()));
  }
  throw std::runtime_error("the kernel does not count the thread's context switches");
}

}  // namespace rtl::testing
