/*
 * Runs a child program with its standard output on a pipe, gathers what it writes and collects its
 * exit status. The constructor forks and keeps the pipe's read end; ReadOutput adds to text_, and
 * Wait reaps the child and sets pid_ to -1, which tells the destructor that nothing is left to
 * end.
 */
#include "vcl/display/chooser_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "vcl/controls/open_dialog.h"

namespace vcl::display {

namespace {

// The pointers reach into texts, which must not change while they are in use.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChooserProcess::ChooserProcess(const std::string& program, std::vector<std::string> args,
                               std::vector<std::string> environment) {
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) throw EFileDialogUnavailable("无法打开文件选择窗口：无法建立管道。");
  // Everything the child needs is made before the fork: between fork and exec only system calls run.
  std::vector<char*> argv = NullTerminated(args);
  std::vector<char*> envp = NullTerminated(environment);
  sigset_t none;
  sigemptyset(&none);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // SIGTERM when the thread that started it ends; a parent already gone would go unnoticed.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    // dup2's copy lacks close-on-exec, so it outlives execve. The signal mask does too: a SIGTERM
    // blocked here would stay blocked in the chooser.
    if (dup2(output[1], STDOUT_FILENO) < 0 || sigprocmask(SIG_SETMASK, &none, nullptr) != 0) _exit(127);
    close_range(STDERR_FILENO + 1, ~0U, 0);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // While the parent held a write end, read would never report the end of the output.
  close(output[1]);
  output_ = output[0];
  if (pid_ < 0) {
    close(output_);
    throw EFileDialogUnavailable("无法打开文件选择窗口：无法启动 " + program + "。");
  }
  // An empty pipe now fails with EAGAIN, so ReadOutput returns false and does not wait.
  fcntl(output_, F_SETFL, O_NONBLOCK);
}

ChooserProcess::~ChooserProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    Wait();
  }
  close(output_);
}

bool ChooserProcess::ReadOutput() {
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(output_, buffer, sizeof buffer);
    if (count > 0) {
      text_.append(buffer, static_cast<size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      return count == 0;
    }
  }
}

int ChooserProcess::Wait() {
  int status = 0;
  pid_t ended = -1;
  do {
    ended = waitpid(pid_, &status, 0);
  } while (ended < 0 && errno == EINTR);
  // Once reaped, the number may pass to another process, which the destructor must not signal.
  pid_ = -1;
  return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vcl::display
