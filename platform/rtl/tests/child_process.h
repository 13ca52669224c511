#pragma once
// Test support for faults that need a second process or a kill: a forked child running a piece of the
// test, and a signal through a pipe that lines processes up (a start gate, a "ready" report).

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace rtl::testing {

// Made before fork, so that both sides hold its ends.
class ProcessSignal {
public:
  ProcessSignal() {
    if (::pipe(fds_) != 0) std::abort();
  }
  ~ProcessSignal() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  ProcessSignal(const ProcessSignal&) = delete;
  ProcessSignal& operator=(const ProcessSignal&) = delete;

  // Lets `waiters` calls of Await through.
  void Raise(int waiters = 1) {
    for (int i = 0; i < waiters; ++i) {
      if (::write(fds_[1], "x", 1) != 1) std::abort();
    }
  }
  // true once raised; false when a minute passes first (a child that never got going).
  bool Await() {
    pollfd ready{fds_[0], POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, 60000) == 1 && ::read(fds_[0], &byte, 1) == 1;
  }

private:
  int fds_[2] = {-1, -1};
};

// A forked child that runs work and exits: 0 when work answered true, 1 when false, 2 when it raised.
// A child still running when the object goes is killed.
class ChildProcess {
public:
  template <class Work>
  explicit ChildProcess(Work work) : pid_(::fork()) {
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      int code = 2;
      try {
        code = work() ? 0 : 1;
      } catch (...) {
      }
      ::_exit(code);  // no atexit handlers or destructors of the parent's objects
    }
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      Kill();
      Wait();
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  void Kill() { ::kill(pid_, SIGKILL); }
  // The exit code; -1 when a signal ended the child.
  int Wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

private:
  pid_t pid_;
};

}  // namespace rtl::testing
