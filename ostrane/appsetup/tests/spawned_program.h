#pragma once
// Test support: copies of a small program in folders of the test, run as child processes that are
// killed and reaped when the object goes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace ostrane::testing {

// A copy of the system's sleep program at file.
inline std::string CopySleepProgram(const std::string& file) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::filesystem::copy_file("/bin/sleep", file, std::filesystem::copy_options::overwrite_existing);
  return file;
}

class SpawnedProgram {
public:
  // Runs "/bin/sh -c script sh args..." and waits until the shell has become program: the shell runs
  // traced until its next exec, which the kernel reports, and goes on untraced.
  SpawnedProgram(const std::string& script, const std::vector<std::string>& args, const std::string& program) {
    std::vector<std::string> argv = {"/bin/sh", "-c", script, "sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
      execve("/bin/sh", pointers.data(), environ);
      _exit(127);
    }
    if (pid_ > 0 && !AwaitSecondExec()) ADD_FAILURE() << "the shell did not become " << program;
  }
  ~SpawnedProgram() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  SpawnedProgram(const SpawnedProgram&) = delete;
  SpawnedProgram& operator=(const SpawnedProgram&) = delete;

  pid_t Pid() const { return pid_; }
  std::string Executable() const {
    std::error_code failed;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid_) + "/exe", failed).string();
  }
  // Still running (a zombie has ended).
  bool Running() const {
    int status = 0;
    return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
  }

private:
  // Follows the traced shell from its own exec (a stop the tracing makes) to its next one, then lets it go.
  // False when it ended first.
  bool AwaitSecondExec() {
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status)) return false;  // the shell's own exec
    ptrace(PTRACE_SETOPTIONS, pid_, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL));
    int pending = 0;
    for (;;) {
      ptrace(PTRACE_CONT, pid_, nullptr, reinterpret_cast<void*>(static_cast<long>(pending)));
      if (waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status)) return false;
      if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) break;
      pending = WSTOPSIG(status);  // a signal for the shell: delivered as it goes on
    }
    ptrace(PTRACE_DETACH, pid_, nullptr, nullptr);
    return true;
  }

  pid_t pid_ = -1;
};

}  // namespace ostrane::testing
