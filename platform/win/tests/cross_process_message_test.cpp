// Messages between two processes of the user: sends of number messages and WM_COPYDATA answered by the
// other process's window, a send answered by a send back, posts, handles unique across both processes
// and within int32, and stale handles once the other process has ended; hostile callers on the other
// process's socket are refused without harm to it.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "rtl/tests/real_time.h"
#include "rtl/thread_activity.h"
#include "test_window.h"
#include "win/copy_data.h"
#include "win/last_error.h"
#include "win/message_filter.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/pipe_handshake.h"
#include "win/pipe_path.h"
#include "win/thread_ids.h"
#include "win/window_host.h"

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
  pid_t Pid() const { return pid_; }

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
  ChangeWindowMessageFilter(WM_USER + 4, MSGFLT_ADD);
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
  // A number the other process does not take from others may be a pointer there.
  EXPECT_FALSE(PostMessage(other, WM_USER + 9, 0x1234, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// A caller on the socket of the process's host, as any program of the user could be.
int ConnectToHost(pid_t pid) {
  std::string path;
  if (!detail::HostPath(pid, &path)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address = PipeSocketAddress(path);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

TEST(CrossProcessMessageTest, HostileCallsAreRefusedAndTheHostLivesOn) {
  Peer peer(1);
  ASSERT_EQ(peer.Handles().size(), 1u);
  const auto other = static_cast<uint32_t>(peer.Handles()[0]);
  struct Case {
    const char* what;
    detail::WireCall call;
    std::string data;
    DWORD error;
  };
  const Case cases[] = {
      {"WM_COPYDATA claiming 4 GiB", {0, 1, other, WM_COPYDATA, 0, 0, 5, 0xFFFFFFFFu}, "", ERROR_INVALID_PARAMETER},
      {"WM_COPYDATA without data, lParam astray", {0, 0, other, WM_COPYDATA, 0, 0x10, 0, 0}, "",
       ERROR_INVALID_PARAMETER},
      {"posted WM_COPYDATA", {1, 1, other, WM_COPYDATA, 0, 0, 5, 3}, "abc", ERROR_MESSAGE_SYNC_ONLY},
      {"a number message with data", {0, 1, other, WM_USER + 1, 7, 42, 0, 3}, "abc", ERROR_INVALID_PARAMETER},
      {"a message kept from others, wParam an address", {0, 0, other, 7034, 0x1234, 0, 0, 0}, "",
       ERROR_ACCESS_DENIED},
      {"the same posted", {1, 0, other, 7034, 0x1234, 0, 0, 0}, "", ERROR_ACCESS_DENIED},
  };
  for (const Case& hostile : cases) {
    SCOPED_TRACE(hostile.what);
    const int fd = ConnectToHost(peer.Pid());
    ASSERT_GE(fd, 0);
    SetReceiveTimeout(fd, rtl::testing::kHangGuardMs);  // only for a host that never answers
    // The call and its data in one write: a host that refuses after reading the call may close before a
    // second write, which would then fail (a zero-byte one too).
    std::string wire(reinterpret_cast<const char*>(&hostile.call), sizeof hostile.call);
    wire += hostile.data;
    ASSERT_EQ(send(fd, wire.data(), wire.size(), MSG_NOSIGNAL), static_cast<ssize_t>(wire.size()));
    detail::WireAnswer answer{9, 0, 0};
    EXPECT_EQ(recv(fd, &answer, sizeof answer, MSG_WAITALL), static_cast<ssize_t>(sizeof answer));
    close(fd);
    EXPECT_EQ(answer.delivered, 0);
    EXPECT_EQ(answer.error, hostile.error);
    EXPECT_EQ(SendMessage(other, WM_USER + 1, 7, 42), 7042);  // the host lives on
  }
}

size_t ThreadCount(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(tasks), {}));
}

// Callers that connect and say nothing take a bounded number of the host's threads; the rest are closed
// at once, and once they go the host serves again.
TEST(CrossProcessMessageTest, ManySilentCallersAreBoundedAndTheHostServesAfterThem) {
  Peer peer(1);
  ASSERT_EQ(peer.Handles().size(), 1u);
  const HWND other = peer.Handles()[0];
  constexpr size_t kCallers = 100;
  std::vector<pollfd> callers;
  for (size_t i = 0; i < kCallers; ++i) {
    const int fd = ConnectToHost(peer.Pid());
    ASSERT_GE(fd, 0);
    callers.push_back({fd, POLLIN, 0});
  }
  // Once the host waits again it has closed every caller it will close.
  ASSERT_TRUE(rtl::WaitUntilOtherThreadsBlock(60000, {peer.Pid()}));
  poll(callers.data(), callers.size(), 0);
  const auto closed = static_cast<size_t>(std::count_if(callers.begin(), callers.end(), [](const pollfd& p) {
    return p.revents != 0;
  }));
  EXPECT_GE(closed, kCallers - 20);
  EXPECT_LT(ThreadCount(peer.Pid()), 30u);
  for (const pollfd& caller : callers) close(caller.fd);

  ASSERT_TRUE(rtl::WaitUntilOtherThreadsBlock(60000, {peer.Pid()}));  // the callers' threads have gone
  EXPECT_EQ(SendMessage(other, WM_USER + 1, 7, 42), 7042);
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
    EXPECT_TRUE(IsWindow(other));
    EXPECT_FALSE(IsWindowVisible(other));  // the peer's windows are never shown
    DWORD owner = 0;
    EXPECT_EQ(GetWindowThreadProcessId(other, &owner), 0u);  // no thread of this process
    EXPECT_EQ(owner, static_cast<DWORD>(peer.Pid()));
    EXPECT_TRUE(PostMessage(other, WM_CLOSE, 0, 0));
    EXPECT_EQ(peer.Wait(), 0);
  }
  EXPECT_FALSE(IsWindow(other));
  DWORD owner = 0;
  GetWindowThreadProcessId(other, &owner);
  EXPECT_EQ(owner, 0u);
  SetLastError(0);
  EXPECT_EQ(SendMessage(other, WM_USER + 1, 1, 1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(PostMessage(other, WM_USER + 2, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST(CrossProcessMessageTest, TheReceiverKnowsWhichProcessSent) {
  Peer peer(1);
  ASSERT_EQ(peer.Handles().size(), 1u);
  EXPECT_EQ(SendMessage(peer.Handles()[0], WM_USER + 5, 0, 0), static_cast<LRESULT>(getpid()));

  // A send from another thread of the same process names this process; no send, no sender.
  testing::Handler handler = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER + 5) return static_cast<LRESULT>(InSendMessageFromProcess());
    return std::nullopt;
  };
  HWND mine = testing::CreateTestWindow(&handler);
  LRESULT fromThread = -1;
  const DWORD self = GetCurrentThreadId();
  std::thread sender([&] {
    fromThread = SendMessage(mine, WM_USER + 5, 0, 0);
    PostThreadMessage(self, WM_USER + 9, 0, 0);
  });
  MSG msg{};
  while (msg.message != WM_USER + 9 && GetMessage(&msg, 0, 0, 0) > 0) DispatchMessage(&msg);
  sender.join();
  EXPECT_EQ(fromThread, static_cast<LRESULT>(getpid()));
  EXPECT_EQ(InSendMessageFromProcess(), 0u);
  DestroyWindow(mine);
}

TEST(CrossProcessMessageTest, AnAnswerReachesTheSenderEvenWhenTheReceiverEndsRightAfter) {
  // The other window answers and at once ends its process; the answer must not be lost
  // on the way back.
  for (int round = 0; round < 5; ++round) {
    Peer peer(1);
    ASSERT_EQ(peer.Handles().size(), 1u);
    EXPECT_EQ(SendMessage(peer.Handles()[0], WM_USER + 6, 88 + round, 0), 88 + round) << "round " << round;
    EXPECT_EQ(peer.Wait(), 3);
  }
}

}  // namespace
}  // namespace win
