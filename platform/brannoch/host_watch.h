#pragma once
// The child serves the one process that started it. When that process ends, however it ends (killed by
// its id, killed outright, returned from main), the child ends at once: the host's end is an event on a
// descriptor of the host process (pidfd), not a time-out, and the pipe to a host that is gone may stay
// open in another process.

#include <sys/types.h>

#include <thread>

namespace brannoch {

class HostWatch {
public:
  // The exit code of a child whose host ended first.
  static constexpr int kHostGone = 3;

  // Watches the host (the parent process); ends the process with kHostGone as soon as the host is gone,
  // at once when it is gone already.
  explicit HostWatch(pid_t host);
  ~HostWatch();
  HostWatch(const HostWatch&) = delete;
  HostWatch& operator=(const HostWatch&) = delete;

private:
  void Watch() const;

  int host_ = -1;     // the host's pidfd
  int stop_[2] = {-1, -1};  // written at the child's own end
  std::thread thread_;
};

}  // namespace brannoch
