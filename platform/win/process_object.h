#pragma once
// One process known to this process: a child it started, or another one it opened by id. It becomes
// signalled when the process has ended; a single watcher thread (process_watcher.h) tells it so and, for
// a child, collects its exit status. Waits run on the current clock.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "win/types.h"

namespace win {

class ProcessObject {
public:
  // Takes ownership of pidfd. isChild: started by this process, so its exit status can be collected.
  ProcessObject(DWORD pid, int pidfd, bool isChild);
  ~ProcessObject();
  ProcessObject(const ProcessObject&) = delete;
  ProcessObject& operator=(const ProcessObject&) = delete;

  DWORD Pid() const { return pid_; }
  int PidFd() const { return pidfd_; }

  // True once ended; false when timeoutMs (rtl::kInfinite: no limit) passed first.
  bool WaitFor(uint32_t timeoutMs);
  bool Ended();
  // The exit code of an ended process: its exit status, the code given to Terminate if that ended it, or
  // 128 + the signal that killed it. nullopt while running, and for an ended process that is not a child
  // (Linux does not tell) unless Terminate ended it.
  std::optional<DWORD> ExitCode();
  // Kills the process; false when it had already ended or may not be signalled.
  bool Terminate(DWORD exitCode);

  // Called by the watcher when the process has ended.
  void MarkEnded();

private:
  std::optional<DWORD> CollectChildStatus();

  const DWORD pid_;
  const int pidfd_;
  const bool isChild_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool hasEnded_ = false;
  std::optional<DWORD> exitCode_;
  std::optional<DWORD> terminateCode_;
};

}  // namespace win
