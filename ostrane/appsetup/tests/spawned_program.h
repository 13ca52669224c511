#pragma once
// Test support: copies of a small program in folders of the test, run as child processes that are
// killed and reaped when the object goes.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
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
  // Runs "/bin/sh -c script sh args..." and waits until the shell has become program.
  SpawnedProgram(const std::string& script, const std::vector<std::string>& args, const std::string& program) {
    std::vector<std::string> argv = {"/bin/sh", "-c", script, "sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, pointers.data(), environ) != 0) pid_ = -1;
    for (int i = 0; i < 200 && Executable() != program; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
  pid_t pid_ = -1;
};

}  // namespace ostrane::testing
