// The child ends with its host, however the host ends: a real host process (a shell that starts the child
// as Carravel does, by its path with the pipe's "pid=" pair, and then waits) is ended by SIGTERM, by SIGKILL
// or by returning, while the test keeps the child's pipe open, so that nothing but the host's end can tell
// the child to go. The child's exit is awaited on its pidfd; 30 s is only a guard against a hang.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "brannoch/host_watch.h"
#include "win/kernel_object.h"
#include "win/named_pipe.h"

extern char** environ;

namespace brannoch {
namespace {

constexpr int kHangGuardMs = 30000;

// The child program beside the test, which runs in the child's folder.
std::string ChildProgram() { return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "brannoch").string(); }

// sh starting the child in the background, printing its pid and reading a line: the host.
class HostProcess {
public:
  explicit HostProcess(const std::string& pipeName) {
    int out[2];
    int in[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    const std::string script = "\"$0\" \"pid=$1\" </dev/null & echo $!; read line; exit 0";
    const std::string program = ChildProgram();
    const char* argv[] = {"sh", "-c", script.c_str(), program.c_str(), pipeName.c_str(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(in[0]);
    input_ = in[1];
    char line[32] = {};
    for (size_t at = 0; at + 1 < sizeof line && read(out[0], line + at, 1) == 1 && line[at] != '\n'; ++at) {
    }
    close(out[0]);
    child_ = std::atoi(line);
  }
  ~HostProcess() {
    if (pid_ != 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (input_ >= 0) close(input_);
  }

  pid_t Child() const { return child_; }

  // Ends the host: by the signal, or with 0 by letting it return.
  void End(int signal) {
    if (signal != 0) {
      kill(pid_, signal);
    } else {
      const char line = '\n';
      EXPECT_EQ(write(input_, &line, 1), 1);
    }
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

private:
  pid_t pid_ = 0;
  pid_t child_ = 0;
  int input_ = -1;
};

// Whether the process exits within the time; its pidfd is readable once it has.
bool ExitsWithin(pid_t process, int ms) {
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
  if (fd < 0) return true;  // gone already
  pollfd exited{fd, POLLIN, 0};
  const bool gone = poll(&exited, 1, ms) == 1;
  close(fd);
  return gone;
}

TEST(HostGoneTest, TheChildEndsWithItsHostHoweverTheHostEnds) {
  struct Case {
    const char* how;
    int signal;  // 0: the host returns
  };
  for (const Case& c : {Case{"SIGTERM", SIGTERM}, Case{"SIGKILL", SIGKILL}, Case{"normal exit", 0}}) {
    SCOPED_TRACE(c.how);
    const std::string name = "HostGone_" + std::to_string(getpid()) + "_" + std::to_string(c.signal);
    win::HANDLE server = win::CreateNamedPipe("\\\\.\\pipe\\" + name, win::PIPE_ACCESS_DUPLEX,
                                              win::PIPE_TYPE_MESSAGE | win::PIPE_READMODE_MESSAGE | win::PIPE_WAIT,
                                              1, 4096, 4096, 0);
    ASSERT_NE(server, win::INVALID_HANDLE_VALUE);
    HostProcess host(name);
    ASSERT_GT(host.Child(), 0);
    // The child connects and says it is ready: it serves, and its pipe stays open from here on.
    ASSERT_TRUE(win::ConnectNamedPipe(server));
    std::string ready;
    ASSERT_TRUE(win::ReadPipeMessage(server, &ready));
    EXPECT_NE(ready.find("__initOK__"), std::string::npos);
    EXPECT_FALSE(ExitsWithin(host.Child(), 0));

    host.End(c.signal);
    EXPECT_TRUE(ExitsWithin(host.Child(), kHangGuardMs)) << "the child " << host.Child() << " outlived its host";
    win::CloseHandle(server);
  }
}

}  // namespace
}  // namespace brannoch
