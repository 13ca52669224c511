/*
 * Follows one process to its end through a pidfd. MarkEnded records the end and the exit code
 * under WaitLock() and then wakes the waiters; the other methods read that state or, in Terminate,
 * bring the end about. hasEnded_ turns true once and never goes back.
 */
#include "win/process_object.h"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "win/wait.h"

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace win {

ProcessObject::ProcessObject(DWORD pid, int pidfd, bool isChild) : pid_(pid), pidfd_(pidfd), isChild_(isChild) {}

ProcessObject::~ProcessObject() {
  if (pidfd_ >= 0) close(pidfd_);
}

// Takes no lock itself, unlike Ended, so the caller must already hold WaitLock().
WaitState ProcessObject::TryAcquire() { return hasEnded_ ? WaitState::Signaled : WaitState::NotSignaled; }

bool ProcessObject::Ended() {
  std::lock_guard lock(WaitLock());
  return hasEnded_;
}

std::optional<DWORD> ProcessObject::ExitCode() {
  std::lock_guard lock(WaitLock());
  return hasEnded_ ? exitCode_ : std::nullopt;
}

bool ProcessObject::Terminate(DWORD exitCode) {
  std::lock_guard lock(WaitLock());
  if (hasEnded_) return false;
  // The pidfd stays tied to this process, so the signal cannot hit a later one that was given the
  // same pid.
  if (syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0) != 0) return false;
  terminateCode_ = exitCode;
  return true;
}

void ProcessObject::MarkEnded() {
  siginfo_t info{};
  bool collected = false;
  if (isChild_) {
    int result;
    do {
      result = waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd_), &info, WEXITED);
    } while (result != 0 && errno == EINTR);
    collected = result == 0;
  }
  {
    std::lock_guard lock(WaitLock());
    // The child's own exit status comes first: if it exited just before the kill arrived,
    // terminateCode_ is ignored.
    if (collected && info.si_code == CLD_EXITED) {
      exitCode_ = static_cast<DWORD>(info.si_status);
    } else if (terminateCode_) {
      exitCode_ = terminateCode_;
    } else if (collected) {
      // SIGKILL (9) sent from elsewhere gives 137.
      exitCode_ = 128 + static_cast<DWORD>(info.si_status);  // ended by a signal
    }
    hasEnded_ = true;
  }
  NotifyWaiters();
}

}  // namespace win

// Defined above for C libraries that lack it; it must not reach the sources compiled after this one.
#undef P_PIDFD
