#pragma once
// An X server of the test program's own: Xvfb on a display number it picks itself (-displayfd), so that
// test programs running side by side never meet; stopped with the object.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vcl::display::testing {

class XvfbServer {
public:
  static bool Installed() {
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin");
    for (std::string folder; std::getline(path, folder, ':');) {
      if (access((folder + "/Xvfb").c_str(), X_OK) == 0) return true;
    }
    return false;
  }

  // Empty Name() when the server did not come up within 20 s.
  XvfbServer() {
    int ready[2];
    if (pipe(ready) != 0) return;
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(ready[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                     "-noreset"};  // no reset between tests, when no client is left
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // its start-up chatter
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (pid_) name_ = ReadDisplayNumber(ready[0]);
    close(ready[0]);
  }

  ~XvfbServer() {
    if (!pid_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& Name() const { return name_; }

private:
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

  pid_t pid_ = 0;
  std::string name_;
};

}  // namespace vcl::display::testing
