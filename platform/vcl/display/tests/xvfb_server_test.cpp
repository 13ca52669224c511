#include "vcl/display/tests/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "rtl/tests/await_process.h"
#include "rtl/tests/real_time.h"

namespace vcl::display::testing {
namespace {

// Reads one pid from fd; 0 when none comes within timeoutMs.
pid_t ReadPid(int fd, int timeoutMs) {
  pollfd wait{fd, POLLIN, 0};
  pid_t pid = 0;
  if (poll(&wait, 1, timeoutMs) <= 0 || read(fd, &pid, sizeof pid) != sizeof pid) return 0;
  return pid;
}

// A test program killed with SIGKILL (a time-out, a person's kill -9) runs no destructor: its X server
// must go by itself. The program here is a child process that starts the server and reports its pid.
TEST(XvfbServerTest, ServerEndsWhenTheProgramThatStartedItIsKilled) {
  if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  // The orphaned server becomes this process's child, so that it is reaped here and seen to end.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int report[2];
  ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    XvfbServer server;
    const pid_t pid = server.Name().empty() ? 0 : server.Pid();
    if (write(report[1], &pid, sizeof pid) != sizeof pid) _exit(1);
    for (;;) pause();  // until killed
  }
  close(report[1]);
  const pid_t server = ReadPid(report[0], 30000);
  close(report[0]);
  // Opened while the server's parent lives, so that the pid cannot name another process meanwhile.
  const int pidfd = server > 0 ? static_cast<int>(syscall(SYS_pidfd_open, server, 0)) : -1;
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
  ASSERT_GT(server, 0) << "the server did not start";
  ASSERT_GE(pidfd, 0);

  const bool ended = rtl::testing::AwaitPidfd(pidfd, rtl::testing::kHangGuardMs);
  EXPECT_TRUE(ended) << "Xvfb " << server << " outlived the program that started it";
  if (!ended) kill(server, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(server, &status, 0), server);
  if (ended) {
    EXPECT_TRUE(WIFEXITED(status) || WTERMSIG(status) == SIGTERM) << status;
  }
  close(pidfd);
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
}  // namespace vcl::display::testing
