// Sockets that killed processes left in the runtime folders are removed by the next process that starts;
// a live process's socket stays.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "peer_process.h"
#include "rtl/tests/real_time.h"
#include "scratch_folder.h"
#include "win/event.h"
#include "win/kernel_object.h"
#include "win/runtime_folder.h"
#include "win/wait.h"

namespace win {
namespace {

using testing::StartPeer;
using testing::UniqueName;
using testing::WaitPeer;

bool IsSocket(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// A socket file whose socket is closed, as a killed process leaves it.
void LeaveDeadSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// A pipe server in a process of its own, ready when the call returns.
pid_t StartServer(const std::string& pipeName) {
  const std::string ready = UniqueName("ready");
  HANDLE event = CreateEvent(TRUE, FALSE, ready);
  const pid_t peer = StartPeer({"serve", pipeName, ready});
  EXPECT_EQ(WaitForSingleObject(event, rtl::testing::kHangGuardMs), WAIT_OBJECT_0);
  CloseHandle(event);
  return peer;
}

TEST(DeadSocketsTest, AStartRemovesTheSocketsOfKilledProcessesAndKeepsTheLiveOnes) {
  testing::ScratchFolder runtime;
  ASSERT_EQ(setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1), 0);
  const std::string killedName = UniqueName("killed"), liveName = UniqueName("live");
  const pid_t killed = StartServer("\\\\.\\pipe\\" + killedName);
  const pid_t live = StartServer("\\\\.\\pipe\\" + liveName);
  ASSERT_GT(killed, 0);
  ASSERT_GT(live, 0);
  ASSERT_EQ(kill(killed, SIGKILL), 0);
  EXPECT_EQ(WaitPeer(killed), -1);
  const std::string pipes = runtime / "m7-pipes";
  ASSERT_TRUE(IsSocket(pipes + "/" + killedName)) << "the killed server's socket is left behind";
  ASSERT_TRUE(IsSocket(pipes + "/" + liveName));
  std::string windows;
  ASSERT_EQ(UserRuntimeFolder("windows", &windows), ERROR_SUCCESS);
  LeaveDeadSocket(windows + "/host-999999");

  EXPECT_EQ(WaitPeer(StartPeer({"start"})), 0);
  EXPECT_FALSE(IsSocket(pipes + "/" + killedName));
  EXPECT_FALSE(IsSocket(windows + "/host-999999"));
  EXPECT_TRUE(IsSocket(pipes + "/" + liveName)) << "a live server's socket stays";

  kill(live, SIGKILL);
  WaitPeer(live);
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace win
