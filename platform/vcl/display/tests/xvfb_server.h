#pragma once
// An X server of the test program's own: Xvfb on a display number it picks itself (-displayfd), so that
// test programs running side by side never meet; stopped with the object, and with the thread that made it
// when the test program dies without a word (killed, crashed), so that no server outlives its test.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "vcl/display/tests/test_programs.h"

namespace vcl::display::testing {

class XvfbServer {
public:
  // Where Xvfb is on $PATH; empty when it is not installed.
  static std::string Program() { return ProgramOnPath("Xvfb"); }
  static bool Installed() { return !Program().empty(); }

  // Empty Name() when the server did not come up within 20 s. options go to Xvfb after the standard ones.
  explicit XvfbServer(const std::vector<std::string>& options = {}) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    pid_ = Start(ready[1], options);
    close(ready[1]);
    if (pid_ > 0) name_ = ReadDisplayNumber(ready[0]);
    close(ready[0]);
  }

  ~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& Name() const { return name_; }
  pid_t Pid() const { return pid_; }

private:
  // Forks and execs Xvfb with the options, which writes its display number to readyFd; its pid, or -1.
  static pid_t Start(int readyFd, const std::vector<std::string>& options) {
    const std::string program = Program();
    // Everything the child needs is made before the fork: between fork and exec only system calls run.
    std::vector<std::string> args = {"Xvfb",   "-displayfd", std::to_string(readyFd), "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp",
                                     "-noreset"};  // no reset between tests, when no client is left
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv = ArgumentPointers(args);
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);  // for its start-up chatter
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      // SIGTERM (which lets it remove its lock file) when the thread that made it ends, the process with it.
      // A parent that died before this call is no longer our parent: its death would go unnoticed.
      if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
      if (fcntl(readyFd, F_SETFD, 0) != 0 || (quiet >= 0 && dup2(quiet, 2) < 0)) _exit(127);
      execve(program.c_str(), argv.data(), environ);
      _exit(127);
    }
    if (quiet >= 0) close(quiet);
    return pid;
  }

  // Xvfb writes the number once it accepts connections.
  static std::string ReadDisplayNumber(int fd) {
    std::string number;
    for (;;) {
      pollfd wait{fd, POLLIN, 0};
      char c;
      if (poll(&wait, 1, 20000) <= 0 || read(fd, &c, 1) != 1) return {};
      if (c == '\n') return ":" + number;
      number += c;
    }
  }

  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace vcl::display::testing
