#include "rtl/thread_activity.h"

#include <sys/syscall.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "rtl/thread.h"

namespace rtl {

namespace {

struct ThreadActivity {
  uint32_t id = 0;
  bool blocked = false;
  uint64_t switches = 0;  // context switches so far, voluntary and not: they tell whether it ran
};

// Reads one thread's status file; false when the thread has ended meanwhile.
bool ReadStatus(const std::filesystem::path& status, ThreadActivity& activity) {
  std::ifstream in(status);
  bool stateSeen = false;
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string_view field(line.data(), colon + 1);
    const char* value = line.c_str() + colon + 1;
    while (*value == '\t' || *value == ' ') ++value;
    if (field == "State:") {
      stateSeen = true;
      // S: asleep until woken; Z and X: ended.
      activity.blocked = *value == 'S' || *value == 'Z' || *value == 'X';
    } else if (field.ends_with("ctxt_switches:")) {
      activity.switches += std::strtoull(value, nullptr, 10);
    }
  }
  return stateSeen;
}

#ifdef __SANITIZE_THREAD__
// ThreadSanitizer's own thread sleeps in a loop for the whole run: under it, a sleep counts as a wait.
constexpr bool kSleepRunsAgain = false;
#else
constexpr bool kSleepRunsAgain = true;
#endif

// Whether a thread asleep is sleeping for a time (it runs again by itself, so it is not waiting for
// anything); false when the kernel does not tell.
bool SleepsForATime(const std::filesystem::path& thread) {
  if (!kSleepRunsAgain) return false;
  std::ifstream in(thread / "syscall");
  long number = -1;
  if (!(in >> number)) return false;
#ifdef SYS_nanosleep
  if (number == SYS_nanosleep) return true;
#endif
  return number == SYS_clock_nanosleep;
}

// Every thread of this process and of the others, ordered by id; one that ends while it is read is left
// out.
std::vector<ThreadActivity> ReadThreadActivity(const std::vector<int>& others) {
  std::vector<std::filesystem::path> processes{"/proc/self/task"};
  for (int process : others) processes.push_back("/proc/" + std::to_string(process) + "/task");
  std::vector<ThreadActivity> threads;
  for (const auto& process : processes) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(process, error)) {
      ThreadActivity activity;
      activity.id = static_cast<uint32_t>(std::strtoul(entry.path().filename().c_str(), nullptr, 10));
      if (!ReadStatus(entry.path() / "status", activity)) continue;
      if (activity.blocked && SleepsForATime(entry.path())) activity.blocked = false;
      threads.push_back(activity);
    }
  }
  std::sort(threads.begin(), threads.end(), [](const ThreadActivity& a, const ThreadActivity& b) { return a.id < b.id; });
  return threads;
}

}  // namespace

bool OtherThreadsBlocked(const std::vector<uint32_t>& mayWake, const std::vector<int>& alsoProcesses) {
  const uint32_t self = CurrentThreadId();
  const std::vector<ThreadActivity> before = ReadThreadActivity(alsoProcesses);
  const std::vector<ThreadActivity> after = ReadThreadActivity(alsoProcesses);
  if (before.empty() || before.size() != after.size()) return false;
  for (size_t i = 0; i < before.size(); ++i) {
    const ThreadActivity& first = before[i];
    const ThreadActivity& second = after[i];
    if (first.id != second.id) return false;
    if (first.id == self) continue;
    if (!first.blocked || !second.blocked) return false;
    const bool mayRun = std::find(mayWake.begin(), mayWake.end(), first.id) != mayWake.end();
    if (!mayRun && first.switches != second.switches) return false;
  }
  return true;
}

bool WaitUntilOtherThreadsBlock(uint32_t limitMs, const std::vector<int>& alsoProcesses) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!OtherThreadsBlocked({}, alsoProcesses)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    // Leaves the processor to the threads it waits for, which may be runnable on a loaded machine.
    std::this_thread::yield();
  }
  return true;
}

}  // namespace rtl
