#include "carravel/transport/pipe/started_children.h"

#include "carravel/transport/pipe/child_process.h"
#include "rtl/real_clock.h"

namespace carravel {

namespace {

constexpr uint32_t kLookAgainMs = 10;

// The process's share of the table, made on first need. Its end comes after that of every static made
// while the program runs (a plug-in's service accessor holding an owner), whether the process exits or
// the plug-in holding this code is unloaded: the owners have ended their children by then, and what is
// left (an owner never freed) is ended by its id. An exit handler would not do: under a sanitizer it is
// called at the process's exit, after the plug-in's code is gone.
struct ProcessShare {
  ~ProcessShare() {
    if (table) table->EndAll();
  }
  std::shared_ptr<StartedChildren> table;
};

constinit ProcessShare processShare;
std::once_flag processShareMade;

}  // namespace

std::shared_ptr<StartedChildren> StartedChildren::Shared() {
  std::call_once(processShareMade, [] { processShare.table = std::make_shared<StartedChildren>(); });
  return processShare.table;
}

void StartedChildren::Remember(const std::string& programFile, win::DWORD processId) {
  std::lock_guard lock(lock_);
  children_[processId] = programFile;
}

std::optional<std::string> StartedChildren::Forget(win::DWORD processId) {
  std::lock_guard lock(lock_);
  auto found = children_.find(processId);
  if (found == children_.end()) return std::nullopt;
  std::string programFile = std::move(found->second);
  children_.erase(found);
  return programFile;
}

void StartedChildren::End(win::DWORD processId, uint32_t limitMs) {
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

void StartedChildren::EndAll() {
  std::map<win::DWORD, std::string> children;
  {
    std::lock_guard lock(lock_);
    children.swap(children_);
  }
  for (const auto& [processId, programFile] : children) KillSubProcess(programFile, static_cast<int32_t>(processId));
}

}  // namespace carravel
