// m7host --window at rest: after the start-up's login (played by a script) the main frame waits for the
// person, and while nothing changes the host does not wake: its threads' context switches, read from
// /proc over a few real seconds, stay at a few a second (a caret's blink), where a look on a timer wakes
// tens of times a second.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "logged_in_window.h"
#include "rtl/tests/real_time.h"
#include "vcl/display/tests/xvfb_server.h"

namespace {

constexpr int kLookSeconds = 3;
// A few a second, for a caret's blink and a loaded machine.
constexpr uint64_t kMostWakeUps = 5 * kLookSeconds;
// The session's first paints and the child's start settle within a few looks; 30 s is a hang guard.
constexpr int kMostLooks = 10;

// The voluntary and involuntary context switches of each thread of the process so far, by thread id.
std::map<std::string, uint64_t> ContextSwitches(pid_t process) {
  std::map<std::string, uint64_t> switches;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task")) {
    std::ifstream status(task.path() / "status");
    std::string line;
    uint64_t& count = switches[task.path().filename().string()];
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        count += std::stoull(line.substr(line.find(':') + 1));
      }
    }
  }
  return switches;
}

// The switches from before to after, in all and by thread (for a failure's message).
uint64_t SwitchesBetween(const std::map<std::string, uint64_t>& before, const std::map<std::string, uint64_t>& after,
                         std::string& byThread) {
  uint64_t all = 0;
  byThread.clear();
  for (const auto& [thread, count] : after) {
    const auto earlier = before.find(thread);
    const uint64_t switches = count - (earlier == before.end() ? 0 : earlier->second);
    all += switches;
    byThread += " " + thread + ":" + std::to_string(switches);
  }
  return all;
}

class WindowIdleTest : public m7test::LoggedInWindowTest {};

TEST_F(WindowIdleTest, TheHostAtRestDoesNotWake) {
#ifdef __SANITIZE_THREAD__
  GTEST_SKIP() << "ThreadSanitizer's own thread wakes the host on its own";
#endif
  if (!vcl::display::testing::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  vcl::display::testing::XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  const std::unique_ptr<m7test::HostProcess> host = StartLoggedIn(server.Name());
  ASSERT_NE(host, nullptr);

  uint64_t fewest = UINT64_MAX;
  std::string fewestByThread;
  for (int look = 0; look < kMostLooks && fewest > kMostWakeUps; ++look) {
    const std::map<std::string, uint64_t> before = ContextSwitches(host->Pid());
    rtl::testing::SleepReal(kLookSeconds * 1000);  // the look itself, in real time
    std::string byThread;
    const uint64_t switches = SwitchesBetween(before, ContextSwitches(host->Pid()), byThread);
    if (switches < fewest) fewest = switches, fewestByThread = byThread;
  }
  EXPECT_LE(fewest, kMostWakeUps) << "wake-ups in " << kLookSeconds << " s at rest, by thread:" << fewestByThread;
}

}  // namespace
