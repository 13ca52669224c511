#pragma once
// Test support: a second process (win_shm_peer_helper) and names that no other test run uses.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

extern char** environ;

namespace win::testing {

inline pid_t StartPeer(const std::vector<std::string>& args) {
  std::string program = std::string(M7_BIN_DIR) + "/win_shm_peer_helper";
  std::vector<char*> argv{program.data()};
  std::vector<std::string> copies(args);
  for (auto& arg : copies) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  pid_t pid = -1;
  return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The peer's exit status, or -1 when it did not exit normally.
inline int WaitPeer(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

// Letters, digits and '-' only, so that the name is its own escaped form.
inline std::string UniqueName(const std::string& stem) {
  static std::atomic<int> counter{0};
  return "m7test-" + stem + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// Where a named kernel object of the user lives while it exists.
inline std::string SharedMemoryPath(const std::string& name) {
  return "/dev/shm/m7-" + std::to_string(geteuid()) + "-" + name;
}

}  // namespace win::testing
