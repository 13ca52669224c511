// Messages between two processes of the user: sends of number messages and WM_COPYDATA answered by the
// other process's window, a send answered by a send back, posts, handles unique across both processes
// and within int32, and stale handles once the other process has ended.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_window.h"
#include "win/copy_data.h"
#include "win/last_error.h"
#include "win/message_queue.h"
#include "win/messages.h"

extern char** environ;

namespace win {
namespace {

// The helper with its stdout on a pipe.
class Peer {
public:
  explicit Peer(int windows) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = std::string(M7_BIN_DIR) + "/win_window_peer_helper";
    std::string count = std::to_string(windows);
    char* argv[] = {program.data(), count.data(), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
    std::istringstream line(Line());
    for (HWND hwnd; line >> hwnd;) handles_.push_back(hwnd);
  }
  ~Peer() {
    if (pid_ > 0) {
      PostMessage(handles_.empty() ? 0 : handles_[0], WM_CLOSE, 0, 0);
      Wait();
    }
    if (out_) fclose(out_);
  }

  std::string Line() {
    char buffer[256] = {};
    return out_ && fgets(buffer, sizeof buffer, out_) ? std::string(buffer) : std::string();
  }
  int Wait() {
    int status = -1;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::vector<HWND>& Handles() const { return handles_; }

private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  std::vector<HWND> handles_;
};

TEST(CrossProcessMessageTest, SendsReachTheOtherProcessAndCarryTheirAnswers) {
  Peer peer(1);
  ASSERT_EQ(peer.Handles().size(), 1u);
  const HWND other = peer.Handles()[0];
  EXPECT_EQ(SendMessage(other, WM_USER + 1, 7, 42), 7042);

  std::string bytes = "abc";
  COPYDATASTRUCT copy{5, static_cast<DWORD>(bytes.size()), bytes.data()};
  EXPECT_EQ(SendMessage(other, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)), 5000000 + 'a' + 'b' + 'c');

  // The other window sends back while this thread waits for it: the wait answers it.
  testing::Handler handler = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER + 4) return static_cast<LRESULT>(wParam) * 2;
    return std::nullopt;
  };
  HWND mine = testing::CreateTestWindow(&handler);
  EXPECT_EQ(SendMessage(other, WM_USER + 3, mine, 21), 43);
  DestroyWindow(mine);

  uintptr_t result = 0;
  EXPECT_TRUE(SendMessageTimeout(other, WM_USER + 1, 1, 2, SMTO_NORMAL, 10000, &result));
  EXPECT_EQ(result, 1002u);
}

TEST(CrossProcessMessageTest, PostsArriveInOrderAndPointerMessagesDoNotCross) {
  Peer peer(1);
  ASSERT_EQ(peer.Handles().size(), 1u);
  const HWND other = peer.Handles()[0];
  EXPECT_TRUE(PostMessage(other, WM_USER + 2, 1, -5));
  EXPECT_TRUE(PostMessage(other, WM_USER + 2, 2, 6));
  EXPECT_EQ(peer.Line(), "posted 1 -5\n");
  EXPECT_EQ(peer.Line(), "posted 2 6\n");
  char text[16] = {};
  EXPECT_EQ(SendMessage(other, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(CrossProcessMessageTest, HandlesAreUniqueAcrossProcessesAndFitInt32) {
  Peer peer(3);
  testing::Handler none;
  std::vector<HWND> mine;
  for (int i = 0; i < 3; ++i) mine.push_back(testing::CreateTestWindow(&none));
  std::set<HWND> all(mine.begin(), mine.end());
  all.insert(peer.Handles().begin(), peer.Handles().end());
  EXPECT_EQ(all.size(), 6u);
  for (HWND hwnd : all) {
    EXPECT_GE(hwnd, 0x10000u);
    EXPECT_LE(hwnd, 0x7FFFFFFFu);
    EXPECT_EQ(static_cast<HWND>(static_cast<uint32_t>(static_cast<int32_t>(hwnd))), hwnd);
  }
  for (HWND hwnd : mine) DestroyWindow(hwnd);
}

TEST(CrossProcessMessageTest, AWindowOfAnEndedProcessIsStale) {
  HWND other = 0;
  {
    Peer peer(1);
    ASSERT_EQ(peer.Handles().size(), 1u);
    other = peer.Handles()[0];
    EXPECT_TRUE(PostMessage(other, WM_CLOSE, 0, 0));
    EXPECT_EQ(peer.Wait(), 0);
  }
  SetLastError(0);
  EXPECT_EQ(SendMessage(other, WM_USER + 1, 1, 1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(PostMessage(other, WM_USER + 2, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

}  // namespace
}  // namespace win
