/*
 * Finds processes by comparing resolved executable paths and ends them by signal.
 * EndProcessesRunningFile passes the ids found to EndProcessById, which sends SIGTERM, waits, and
 * turns to SIGKILL if that was not enough. Both waits poll through AwaitEnd and HasEnded, for
 * which a zombie counts as ended.
 */
#include "ostrane/appsetup/end_process.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "win/process.h"
#include "win/thread_ids.h"

namespace ostrane {

namespace {

constexpr auto kGraceTime = std::chrono::milliseconds(1000);
constexpr auto kGraceStep = std::chrono::milliseconds(20);

std::string RealPath(const std::string& path) {
  std::error_code failed;
  const std::filesystem::path real = std::filesystem::canonical(path, failed);
  return failed ? std::string() : real.string();
}

bool IsOwnUsers(pid_t pid) {
  struct stat info{};
  return stat(("/proc/" + std::to_string(pid)).c_str(), &info) == 0 && info.st_uid == getuid();
}

// Gone, or only a zombie left for its parent to collect.
bool HasEnded(pid_t pid) {
  if (kill(pid, 0) != 0) return true;
  std::string status;
  std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (file == nullptr) return true;
  char buffer[512] = {};
  const size_t got = std::fread(buffer, 1, sizeof buffer - 1, file);
  std::fclose(file);
  status.assign(buffer, got);
  // The program name stands in parentheses and may contain some itself, so the last one is sought:
  // in "42 (a) b) Z 1" the state is the Z two places after it.
  const size_t close = status.rfind(')');
  return close != std::string::npos && close + 2 < status.size() && status[close + 2] == 'Z';
}

bool AwaitEnd(pid_t pid) {
  for (auto waited = std::chrono::milliseconds(0); waited < kGraceTime; waited += kGraceStep) {
    if (HasEnded(pid)) return true;
    std::this_thread::sleep_for(kGraceStep);
  }
  // One last look after the 50 sleeps of 20 ms, as the process may have ended during the final
  // one.
  return HasEnded(pid);
}

}  // namespace

std::vector<pid_t> ProcessesRunningFile(const std::string& exeFile) {
  std::vector<pid_t> found;
  const std::string expected = RealPath(exeFile);
  // An unresolved path comes back empty; going on would let it equal the empty result for an entry
  // whose own path cannot be resolved.
  if (expected.empty()) return found;
  for (const win::ProcessEntry& entry : win::ListProcesses()) {
    const auto pid = static_cast<pid_t>(entry.pid);
    if (entry.pid == win::GetCurrentProcessId() || entry.exePath.empty()) continue;
    if (RealPath(entry.exePath) == expected && IsOwnUsers(pid)) found.push_back(pid);
  }
  return found;
}

bool EndProcessById(pid_t pid) {
  if (pid <= 0 || !IsOwnUsers(pid)) return HasEnded(pid);
  if (kill(pid, SIGTERM) != 0) return HasEnded(pid);
  if (AwaitEnd(pid)) return true;
  kill(pid, SIGKILL);
  return AwaitEnd(pid);
}

int EndProcessesRunningFile(const std::string& exeFile) {
  int ended = 0;
  for (const pid_t pid : ProcessesRunningFile(exeFile)) ended += EndProcessById(pid) ? 1 : 0;
  return ended;
}

}  // namespace ostrane
