#pragma once
// One process known to this process, as a waitable kernel object: a child it started, or another one it
// opened by id. It becomes signalled when the process has ended; a single watcher thread
// (process_watcher.h) tells it so and, for a child, collects its exit status.

#include <optional>

#include "win/kernel_object.h"
#include "win/types.h"

namespace win {

class ProcessObject final : public KernelObject {
public:
  // Takes ownership of pidfd. isChild: started by this process, so its exit status can be collected.
  ProcessObject(DWORD pid, int pidfd, bool isChild);
  ~ProcessObject() override;

  DWORD Pid() const { return pid_; }
  int PidFd() const { return pidfd_; }

  bool IsWaitable() const override { return true; }
  // Signalled once ended, and stays so: waiting takes nothing.
  WaitState TryAcquire() override;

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
  const DWORD pid_;
  const int pidfd_;
  const bool isChild_;
  // Guarded by WaitLock() (win/wait.h).
  bool hasEnded_ = false;
  std::optional<DWORD> exitCode_;
  std::optional<DWORD> terminateCode_;
};

}  // namespace win
