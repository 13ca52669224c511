#pragma once
// Waits for another process to end, woken by the kernel (a pidfd becomes readable when its process has
// ended, a zombie not yet collected included) instead of looking at /proc again and again. The limit only
// guards against an end that never comes.

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace rtl::testing {

// True once the process of pidfd has ended; false when limitMs pass first. For a pidfd opened early, while
// the pid could not yet name another process.
inline bool AwaitPidfd(int pidfd, int limitMs) {
  pollfd ended{pidfd, POLLIN, 0};
  int ready = 0;
  do {
    ready = poll(&ended, 1, limitMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// True once the process pid has ended (or no such process is left); false when limitMs pass first.
inline bool AwaitProcessEnd(pid_t pid, int limitMs = 60000) {
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) return errno == ESRCH;
  const bool ended = AwaitPidfd(pidfd, limitMs);
  close(pidfd);
  return ended;
}

}  // namespace rtl::testing
