#include "host_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace brannoch {

HostWatch::HostWatch(pid_t host) {
  host_ = static_cast<int>(syscall(SYS_pidfd_open, host, 0));
  if (host_ < 0 && errno == ESRCH) _exit(kHostGone);
  // Without pidfds (a kernel before 5.3) the child ends when its pipe closes, as before.
  if (host_ < 0 || pipe2(stop_, O_CLOEXEC) != 0) return;
  thread_ = std::thread([this] { Watch(); });
}

HostWatch::~HostWatch() {
  if (thread_.joinable()) {
    const char stop = 's';
    while (write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int fd : {host_, stop_[0], stop_[1]}) {
    if (fd >= 0) close(fd);
  }
}

void HostWatch::Watch() const {
  pollfd watched[2] = {{host_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
  for (;;) {
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[1].revents != 0) return;
    // Nothing of the host's is left to answer or to keep: no destructors, no flush of its calls.
    if (watched[0].revents != 0) _exit(kHostGone);
  }
}

}  // namespace brannoch
