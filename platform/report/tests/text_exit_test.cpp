// A process that has laid out text ends cleanly even while pango's own font threads still work for it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace report {
namespace {

const std::string kHelper = std::string(M7_BIN_DIR) + "/report_text_exit_helper";

// Starts the helper; 0 when it could not be started.
pid_t StartHelper() {
  pid_t pid = 0;
  char* const argv[] = {const_cast<char*>(kHelper.c_str()), nullptr};
  return posix_spawn(&pid, kHelper.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : 0;
}

TEST(TextExitTest, ProcessesThatLaidOutTextOnSeveralThreadsEndWithNoSignal) {
  // The crash at exit was rare: a font map shut down while its font thread still let go of a font
  // pattern. Each run is a fresh process that ends right after its last new pattern; they run side by
  // side, so that the machine is busy while they end.
  constexpr int kRuns = 20;
  std::vector<pid_t> runs;
  for (int run = 0; run < kRuns; ++run) {
    const pid_t pid = StartHelper();
    ASSERT_NE(pid, 0) << kHelper;
    runs.push_back(pid);
  }
  for (size_t run = 0; run < runs.size(); ++run) {
    int status = 0;
    ASSERT_EQ(waitpid(runs[run], &status, 0), runs[run]);
    EXPECT_FALSE(WIFSIGNALED(status)) << "run " << run << " ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run << " status " << status;
  }
}

}  // namespace
}  // namespace report
