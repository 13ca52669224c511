#include "carravel/transport/pipe/started_children.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include "carravel/transport/pipe/child_process.h"
#include "rtl/real_clock.h"

namespace carravel {

namespace {

constexpr uint32_t kLookAgainMs = 10;

std::mutex childrenLock;

// Process id to program file.
std::map<win::DWORD, std::string>& Children() {
  static std::map<win::DWORD, std::string> children;
  return children;
}

std::optional<std::string> Forget(win::DWORD processId) {
  std::lock_guard lock(childrenLock);
  auto found = Children().find(processId);
  if (found == Children().end()) return std::nullopt;
  std::string programFile = std::move(found->second);
  Children().erase(found);
  return programFile;
}

}  // namespace

void RememberStartedChild(const std::string& programFile, win::DWORD processId) {
  static std::once_flag atExit;
  // The table is made before the exit handler is registered, so it is destroyed after the handler ran.
  std::call_once(atExit, [] {
    Children();
    std::atexit(EndStartedChildren);
  });
  std::lock_guard lock(childrenLock);
  Children()[processId] = programFile;
}

void EndStartedChild(win::DWORD processId, uint32_t limitMs) {
  const std::optional<std::string> programFile = Forget(processId);
  if (!programFile) return;
  // The child's leaving is an outside event: real time even where a test runs a virtual clock.
  rtl::RealClock clock;
  const uint64_t start = clock.TickCount64();
  while (FindSubProcess(*programFile, static_cast<int32_t>(processId))) {
    if (clock.TickCount64() - start >= limitMs) {
      KillSubProcess(*programFile, static_cast<int32_t>(processId));
      return;
    }
    clock.Sleep(kLookAgainMs);
  }
}

void EndStartedChildren() {
  std::map<win::DWORD, std::string> children;
  {
    std::lock_guard lock(childrenLock);
    children.swap(Children());
  }
  for (const auto& [processId, programFile] : children) KillSubProcess(programFile, static_cast<int32_t>(processId));
}

}  // namespace carravel
