/*
 * Checks Windows-style named pipes, which are backed here by sockets in a folder of the user's
 * own. Most tests create a server instance with Serve, reach it with Open, and pass text through
 * Send and Receive, which turns a failed read into a text with the error number. The server end
 * reads by messages from the start, but a client begins in byte mode and must be switched before
 * message boundaries count. Blocking calls run on a second thread, and the tests use the virtual
 * clock, a count of sleeps or a check that the other thread is blocked to time their steps.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "peer_process.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/real_time.h"
#include "rtl/tests/thread_sleeps.h"
#include "rtl/thread_activity.h"
#include "rtl/virtual_clock.h"
#include "win/event.h"
#include "win/file_io.h"
#include "win/kernel_object.h"
#include "win/named_pipe.h"

using namespace win;
using namespace win::testing;
using namespace std::chrono_literals;

namespace {

// Applies to the server's end; the client's read mode is set separately, with UseMessageMode.
constexpr DWORD kMessagePipe = PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT;

// The prefix before the stem is nine characters long, which the permission test relies on when it
// cuts it off again.
std::string PipeName(const std::string& stem) { return "\\\\.\\pipe\\" + UniqueName(stem); }

// The two sizes are for the buffers, and the last 0 asks for the standard default time-out. With
// maxInstances at 1, a second client finds the pipe busy.
HANDLE Serve(const std::string& name, DWORD maxInstances = 1, DWORD openMode = PIPE_ACCESS_DUPLEX) {
  return CreateNamedPipe(name, openMode, kMessagePipe, maxInstances, 4096, 4096, 0);
}

// Fails with INVALID_HANDLE_VALUE when no instance is free. OPEN_EXISTING is required, since a
// client cannot create a pipe.
HANDLE Open(const std::string& name, DWORD access = GENERIC_READ | GENERIC_WRITE) {
  return CreateFile(name, access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
}

// Needed on a client before its reads keep messages apart; until then, messages that are waiting
// run together.
bool UseMessageMode(HANDLE pipe) {
  DWORD mode = PIPE_READMODE_MESSAGE;
  return SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
}

// Counts a short write as a failure. Empty text is allowed and sends an empty message, for which 0
// bytes written is the right number.
bool Send(HANDLE pipe, const std::string& text) {
  DWORD written = 0;
  return WriteFile(pipe, text.data(), static_cast<DWORD>(text.size()), &written) && written == text.size();
}

// The next message, or "<error N>".
std::string Receive(HANDLE pipe, DWORD size = 256) {
  std::string buffer(size, '\0');
  DWORD read = 0;
  // A message longer than size ends up here too: ReadFile fails with ERROR_MORE_DATA and the bytes
  // it did read are dropped. Tests that read in parts therefore call ReadFile themselves.
  if (!ReadFile(pipe, buffer.data(), size, &read)) {
    return "<error " + std::to_string(GetLastError()) + ">";
  }
  buffer.resize(read);
  return buffer;
}

std::string Upper(std::string text) {
  // The parameter is unsigned because toupper is undefined for negative values other than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// A server instance with one client connected to it.
struct ConnectedPipe {
  // Members are initialised in the order in which they are declared below: the name first, then
  // the server, then the client, which finds no pipe if it opens earlier. The client connects
  // without a ConnectNamedPipe on the server's side.
  explicit ConnectedPipe(const std::string& stem) : name(PipeName(stem)), server(Serve(name)), client(Open(name)) {}
  ~ConnectedPipe() {
    CloseHandle(client);
    CloseHandle(server);
  }
  std::string name;
  HANDLE server;
  HANDLE client;
};

std::chrono::milliseconds Elapsed(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since);
}

// Each instance serves one client on its own thread. A third client is turned away as busy while
// both are taken, and replies must not cross over between the two.
TEST(NamedPipeTest, TwoInstancesServeTwoClientsAtOnce) {
  std::string name = PipeName("two");
  HANDLE instances[2] = {Serve(name, 2), Serve(name, 2)};
  ASSERT_NE(instances[0], INVALID_HANDLE_VALUE);
  ASSERT_NE(instances[1], INVALID_HANDLE_VALUE);
  auto answerUntilBye = [](HANDLE instance) {
    // A client may connect before the server calls this. The call then returns FALSE with
    // ERROR_PIPE_CONNECTED, which is a success in all but name.
    if (!ConnectNamedPipe(instance) && GetLastError() != ERROR_PIPE_CONNECTED) {
      return;
    }
    // Also ends if the pipe breaks: Receive then returns an error text, and sending the reply to
    // it fails.
    for (std::string message = Receive(instance); message != "bye"; message = Receive(instance)) {
      if (!Send(instance, "re:" + message)) {
        return;
      }
    }
  };
  std::thread first(answerUntilBye, instances[0]);
  std::thread second(answerUntilBye, instances[1]);

  HANDLE one = Open(name);
  HANDLE two = Open(Upper(name));  // pipe names ignore case
  ASSERT_NE(one, INVALID_HANDLE_VALUE);
  ASSERT_NE(two, INVALID_HANDLE_VALUE);
  // Both instances are taken, so the pipe exists but has no room, which is a different error from
  // a missing pipe.
  EXPECT_EQ(Open(name), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PIPE_BUSY);
  // Without this the two replies to the first client could arrive joined in one read.
  ASSERT_TRUE(UseMessageMode(one));
  ASSERT_TRUE(UseMessageMode(two));

  ASSERT_TRUE(Send(one, "one-a"));
  ASSERT_TRUE(Send(two, "two-a"));
  ASSERT_TRUE(Send(one, "one-b"));
  // Read in a different order from the sending, so a reply that went to the wrong client would be
  // noticed.
  EXPECT_EQ(Receive(two), "re:two-a");
  EXPECT_EQ(Receive(one), "re:one-a");
  EXPECT_EQ(Receive(one), "re:one-b");

  ASSERT_TRUE(Send(one, "bye"));
  ASSERT_TRUE(Send(two, "bye"));
  first.join();
  second.join();
  for (HANDLE handle : {one, two, instances[0], instances[1]}) {
    EXPECT_TRUE(CloseHandle(handle));
  }
}

// Reads a message of 10 bytes through a buffer of 4 and checks after each step what a peek
// reports.
TEST(NamedPipeTest, LongMessageComesInPartsAndPeekSeesWhatWaits) {
  ConnectedPipe pipe("parts");
  HANDLE server = pipe.server;
  HANDLE client = pipe.client;
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ConnectNamedPipe(server));  // the client came first
  EXPECT_EQ(GetLastError(), ERROR_PIPE_CONNECTED);
  ASSERT_TRUE(UseMessageMode(client));
  ASSERT_TRUE(Send(server, "0123456789"));
  ASSERT_TRUE(Send(server, "xyz"));

  char peeked[4];
  DWORD read = 0, available = 0, left = 0;
  // Peeking removes nothing. Two messages wait, 10 + 3 = 13 bytes, and 10 - 4 = 6 bytes of the
  // first did not fit into the buffer.
  ASSERT_TRUE(PeekNamedPipe(client, peeked, sizeof peeked, &read, &available, &left));
  EXPECT_EQ(std::string(peeked, read), "0123");
  EXPECT_EQ(available, 13u);
  EXPECT_EQ(left, 6u);

  char part[4];
  // ERROR_MORE_DATA comes with valid data: the call returns FALSE, but the buffer and the byte
  // count are filled.
  EXPECT_FALSE(ReadFile(client, part, sizeof part, &read));
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
  EXPECT_EQ(std::string(part, read), "0123");
  // After 4 bytes were read, 6 + 3 = 9 are waiting. This peek copies nothing, so all 6 remaining
  // bytes of the first message count as left.
  ASSERT_TRUE(PeekNamedPipe(client, nullptr, 0, nullptr, &available, &left));
  EXPECT_EQ(available, 9u);
  EXPECT_EQ(left, 6u);
  EXPECT_FALSE(ReadFile(client, part, sizeof part, &read));
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
  EXPECT_EQ(std::string(part, read), "4567");
  // The last 2 bytes fit, so this read succeeds and ends the message; it does not run on into the
  // next one.
  EXPECT_EQ(Receive(client), "89");
  EXPECT_EQ(Receive(client), "xyz");
}

// Byte mode ignores message boundaries, while message mode keeps them even for a message far
// larger than the pipe's buffers and for an empty one.
TEST(NamedPipeTest, ByteModeJoinsMessagesAndLargeAndEmptyMessagesPass) {
  ConnectedPipe pipe("bytes");
  HANDLE server = pipe.server;
  HANDLE client = pipe.client;
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(Send(server, "abc"));
  ASSERT_TRUE(Send(server, "def"));
  EXPECT_EQ(Receive(client, 16), "abcdef");  // a client starts in byte mode

  ASSERT_TRUE(UseMessageMode(client));
  std::string large(300000, '\0');
  for (size_t i = 0; i < large.size(); ++i) {
    // The pattern repeats every 251 bytes, which matches no power-of-two block size, so a block
    // that was lost or swapped changes the text.
    large[i] = static_cast<char>(i * 7 % 251);
  }
  // Runs on a second thread because a write of this size may block until someone reads.
  std::thread writer([&] {
    Send(server, large);
    Send(server, "");
    Send(server, "after");
  });
  EXPECT_EQ(Receive(client, static_cast<DWORD>(large.size())), large);
  // Preset to 1, so that a count of 0 must have been set by the read.
  DWORD read = 1;
  char byte;
  // An empty message is a successful read of 0 bytes and not a sign that the peer has gone.
  EXPECT_TRUE(ReadFile(client, &byte, 1, &read));
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(Receive(client), "after");
  writer.join();
}

// ReadPipeMessage takes a message of any length without the caller knowing its size. After a
// partial read it returns what is left of that message.
TEST(NamedPipeTest, AWholeMessageIsReadInOnePieceAndTheRestOfABegunOne) {
  ConnectedPipe pipe("whole");
  ASSERT_NE(pipe.client, INVALID_HANDLE_VALUE);
  std::string message;
  // Refused because byte mode has no message ends to read up to.
  EXPECT_FALSE(ReadPipeMessage(pipe.client, &message));  // a client starts in byte mode
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  ASSERT_TRUE(UseMessageMode(pipe.client));
  std::string large(200000, '\0');
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 13 % 251);
  std::thread writer([&] {
    Send(pipe.server, large);
    Send(pipe.server, "0123456789");
    Send(pipe.server, "");
  });
  ASSERT_TRUE(ReadPipeMessage(pipe.client, &message));
  EXPECT_EQ(message, large);
  char begun[4];
  DWORD read = 0;
  EXPECT_FALSE(ReadFile(pipe.client, begun, sizeof begun, &read));  // the rest waits
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
  EXPECT_EQ(std::string(begun, read), "0123");
  // Four of the ten bytes are gone already, so the remaining six come, and the empty message after
  // them stays separate.
  ASSERT_TRUE(ReadPipeMessage(pipe.client, &message));
  EXPECT_EQ(message, "456789");
  ASSERT_TRUE(ReadPipeMessage(pipe.client, &message));
  EXPECT_EQ(message, "");
  writer.join();
}

// However a message is divided for writing, the reader must get one message with the parts in
// order, and the next message must start cleanly after it.
TEST(NamedPipeTest, AMessageWrittenInPartsArrivesAsTheirJoinedBytes) {
  ConnectedPipe pipe("parts");
  ASSERT_NE(pipe.client, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(UseMessageMode(pipe.client));
  // The seed shifts the pattern, so parts with different seeds differ from the first byte and a
  // swap would show.
  auto bytes = [](size_t size, int seed) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 31 + seed) % 251);
    return text;
  };
  // Part sizes around the channel's fragments (32 or 128 KiB, the first of many 8 bytes shorter).
  const std::vector<std::vector<size_t>> cases = {{},
                                                  {0, 0},
                                                  {2, 0, 3},
                                                  {32760, 1},
                                                  {32759, 1},
                                                  {1, 70000},
                                                  {40000, 0, 40000},
                                                  {65536, 32768, 7},
                                                  {131064, 1},
                                                  {131063, 1},
                                                  {100000, 300000, 2}};
  // The sizes fall on both sides of a boundary. With 32 KiB = 32768 less 8, 32759 + 1 = 32760 just
  // fits and 32760 + 1 is one byte over; 131063 and 131064 do the same for 128 KiB.
  for (const auto& sizes : cases) {
    std::vector<std::string> parts;
    std::string joined;
    for (size_t size : sizes) {
      parts.push_back(bytes(size, static_cast<int>(parts.size())));
      joined += parts.back();
    }
    // Built only when the list of parts is complete, because adding to it can move the strings
    // that the views point to.
    const std::vector<std::string_view> views(parts.begin(), parts.end());
    std::thread writer([&] {
      EXPECT_TRUE(WritePipeMessage(pipe.server, views));
      // Shows where the message before it ended. For the cases with no bytes it also proves that
      // one empty message was sent and not none.
      Send(pipe.server, "next");
    });
    std::string message;
    ASSERT_TRUE(ReadPipeMessage(pipe.client, &message));
    EXPECT_EQ(message.size(), joined.size()) << sizes.size() << " parts";
    // Compares inside EXPECT_TRUE, so that a failure does not print hundreds of thousands of
    // bytes.
    EXPECT_TRUE(message == joined) << sizes.size() << " parts";
    ASSERT_TRUE(ReadPipeMessage(pipe.client, &message));
    EXPECT_EQ(message, "next");
    writer.join();
  }
  const std::string_view one[] = {"x"};
  EXPECT_FALSE(WritePipeMessage(0, one));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Follows one server instance through a client's close, a disconnect and a second client, with a
// different error at each stage.
TEST(NamedPipeTest, ClosedPeerBreaksThePipeBothWays) {
  std::string name = PipeName("broken");
  HANDLE server = Serve(name);
  HANDLE client = Open(name);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(Send(client, "last words"));
  ASSERT_TRUE(CloseHandle(client));
  EXPECT_EQ(Receive(server), "last words");  // what was sent before the close still arrives
  EXPECT_EQ(Receive(server), "<error " + std::to_string(ERROR_BROKEN_PIPE) + ">");
  // Reading from a pipe whose peer has closed gives ERROR_BROKEN_PIPE, but writing to it gives
  // ERROR_NO_DATA.
  EXPECT_FALSE(Send(server, "anyone?"));
  EXPECT_EQ(GetLastError(), ERROR_NO_DATA);

  ASSERT_TRUE(DisconnectNamedPipe(server));
  // After the disconnect the instance has no client at all, which is no longer the same as having
  // a broken one.
  EXPECT_EQ(Receive(server), "<error " + std::to_string(ERROR_PIPE_NOT_CONNECTED) + ">");
  EXPECT_EQ(Open(name), INVALID_HANDLE_VALUE);  // disconnected is not listening
  EXPECT_EQ(GetLastError(), ERROR_PIPE_BUSY);

  // Makes the instance listen again. It blocks until a client comes, so it needs its own thread.
  std::thread listener([&] { ConnectNamedPipe(server); });
  // The listener may not have started yet, and opening too soon would find the pipe busy.
  ASSERT_TRUE(WaitNamedPipe(name, rtl::testing::kHangGuardMs));
  client = Open(name);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  listener.join();
  // This time the server ends the connection, and the client sees a broken pipe just as the server
  // did before.
  ASSERT_TRUE(DisconnectNamedPipe(server));
  EXPECT_EQ(Receive(client), "<error " + std::to_string(ERROR_BROKEN_PIPE) + ">");
  CloseHandle(client);
  CloseHandle(server);
}

// The time-out is ten times the hang guard: waited out, it would fail the test.
TEST(NamedPipeTest, ConnectingToAMissingPipeFailsWithoutWaiting) {
  std::string name = PipeName("missing");
  auto start = std::chrono::steady_clock::now();
  // There is no pipe whose instance could become free, so the call fails at once and does not use
  // its time-out.
  EXPECT_FALSE(WaitNamedPipe(name, 10 * rtl::testing::kHangGuardMs));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_LT(Elapsed(start), rtl::testing::kHangGuard);
  EXPECT_EQ(Open(name), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  HANDLE server = Serve(name);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(CloseHandle(server));
  EXPECT_EQ(Open(name), INVALID_HANDLE_VALUE);  // gone again with its last instance
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// The first client holds the only instance, so a wait can succeed only after the server has
// dropped that client and listens again.
TEST(NamedPipeTest, WaitNamedPipeTimesOutWhileBusyAndReturnsWhenFree) {
  std::string name = PipeName("wait");
  HANDLE server = Serve(name);
  HANDLE first = Open(name);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);

  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(WaitNamedPipe(name, 100));
  EXPECT_EQ(GetLastError(), ERROR_SEM_TIMEOUT);
  EXPECT_GE(Elapsed(start), 100ms);

  std::thread recycle([&] {
    // The server tells the waiter when the instance listens again; until then the waiter sleeps.
    rtl::testing::SleepReal(rtl::testing::kQuietMs);
    // Disconnecting alone does not free the pipe for others; the instance takes a new client once
    // ConnectNamedPipe listens.
    DisconnectNamedPipe(server);
    ConnectNamedPipe(server);
  });
  const uint64_t sleepsBefore = rtl::testing::SleepsOfThisThread();
  EXPECT_TRUE(WaitNamedPipe(name, NMPWAIT_WAIT_FOREVER));
  // A waiter that polled would have slept many times by now.
  EXPECT_LE(rtl::testing::SleepsOfThisThread() - sleepsBefore, rtl::testing::kFewSleeps);
  HANDLE second = Open(name);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  // ConnectNamedPipe on that thread returns when the second client connects, so the join comes
  // after the open.
  recycle.join();
  for (HANDLE handle : {first, second, server}) {
    CloseHandle(handle);
  }
}

// The time-out is ten times the hang guard: waited in real time, it would fail the test.
TEST(NamedPipeTest, WaitNamedPipeTimesOutOnTheRtlClock) {
  rtl::VirtualClock clock;
  rtl::ScopedClock useClock(clock);
  const std::string name = PipeName("virtualwait");
  // The last argument, 700, is the pipe's default time-out, which the second case below asks for
  // by flag.
  HANDLE server = CreateNamedPipe(name, PIPE_ACCESS_DUPLEX, kMessagePipe, 1, 4096, 4096, 700);
  // Takes the only instance and keeps it, so both waits must run out.
  HANDLE client = Open(name);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  const struct {
    DWORD timeout;
    uint64_t waited;
  } cases[] = {{10 * rtl::testing::kHangGuardMs, 10 * rtl::testing::kHangGuardMs}, {NMPWAIT_USE_DEFAULT_WAIT, 700}};
  rtl::testing::Stopwatch real;
  for (const auto& c : cases) {
    const uint64_t before = clock.Elapsed();
    EXPECT_FALSE(WaitNamedPipe(name, c.timeout)) << c.timeout;
    EXPECT_EQ(GetLastError(), ERROR_SEM_TIMEOUT) << c.timeout;
    EXPECT_EQ(clock.Elapsed() - before, c.waited) << c.timeout;
  }
  EXPECT_LT(real.ElapsedMs(), rtl::testing::kHangGuardMs);
  CloseHandle(client);
  CloseHandle(server);
}

// A wait without a time-out must still end when the last instance closes, and it reports the pipe
// as missing, not as timed out.
TEST(NamedPipeTest, AWaiterHearsWhenThePipeGoes) {
  const std::string name = PipeName("waitgone");
  HANDLE server = Serve(name);
  HANDLE client = Open(name);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  std::thread closer([&] {
    EXPECT_TRUE(rtl::WaitUntilOtherThreadsBlock());  // the waiter sleeps
    CloseHandle(server);
  });
  EXPECT_FALSE(WaitNamedPipe(name, NMPWAIT_WAIT_FOREVER));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  closer.join();
  CloseHandle(client);
}

// The pipe must also work across a process boundary, where the two ends share no memory or handle
// table.
TEST(NamedPipeTest, ClientInAnotherProcess) {
  std::string name = PipeName("peer");
  HANDLE server = Serve(name);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  pid_t peer = StartPeer({"echo", name});
  ASSERT_GT(peer, 0);
  // The peer may connect before or after this call, so both outcomes count as connected.
  ASSERT_TRUE(ConnectNamedPipe(server) || GetLastError() == ERROR_PIPE_CONNECTED);
  ASSERT_TRUE(Send(server, "ping"));
  EXPECT_EQ(Receive(server), "echo:ping");
  // The peer's exit code carries its own verdict, so a failure on its side fails this test too.
  EXPECT_EQ(WaitPeer(peer), 0);
  CloseHandle(server);
}

// Looks at the files behind the pipe: the folder must be open to its owner alone, and the socket
// readable and writable by its owner alone.
TEST(NamedPipeTest, PipesAreReachableByTheUserOnly) {
  std::string name = PipeName("private");
  HANDLE server = Serve(name);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  // Picks the folder by the rule the pipes are expected to follow: the runtime folder if its path
  // is absolute and it exists and is writable, otherwise a folder under /tmp that carries the user
  // id.
  bool useRuntime = runtime && *runtime == '/' && stat(runtime, &info) == 0 && access(runtime, W_OK) == 0;
  std::string folder =
      useRuntime ? std::string(runtime) + "/m7-pipes" : "/tmp/m7-" + std::to_string(geteuid()) + "/pipes";
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask drops the bits for the file type and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Cuts off the nine characters of the pipe prefix; the rest is the name of the socket file.
  ASSERT_EQ(stat((folder + "/" + name.substr(9)).c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  CloseHandle(server);
}

TEST(NamedPipeTest, BlockedConnectEndsWhenTheHandleCloses) {
  rtl::VirtualClock clock;  // shows when the waiter is blocked
  rtl::ScopedClock useClock(clock);
  HANDLE server = Serve(PipeName("abort"));
  // Both variables start with values other than the expected ones, so the results must come from
  // the waiter.
  BOOL connected = TRUE;
  DWORD error = 0;
  std::thread waiter([&] {
    connected = ConnectNamedPipe(server);
    // The last error belongs to the thread that made the call, so it is read here and not on the
    // main thread.
    error = GetLastError();
  });
  // Closing before the waiter blocks would test a call on a handle already closed, which is
  // another error.
  ASSERT_TRUE(rtl::WaitUntilOtherThreadsBlock());
  EXPECT_EQ(clock.Waiters(), 1u) << "the server never blocked in ConnectNamedPipe";
  CloseHandle(server);
  waiter.join();
  EXPECT_FALSE(connected);
  EXPECT_EQ(error, ERROR_OPERATION_ABORTED);
}

// Goes through refused requests one by one; each must fail with its own code, and the server made
// at the start must stay usable for the later checks.
TEST(NamedPipeTest, BadRequestsFailWithTheirErrors) {
  std::string name = PipeName("bad");
  HANDLE server = Serve(name, 1);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  struct CreateCase {
    std::string name;
    DWORD openMode;
    DWORD pipeMode;
    DWORD maxInstances;
    DWORD error;
  };
  // The names lack the local pipe prefix, have nothing after it, or point to another host.
  // Instance counts of 0 and 256 lie just outside the range of 1 to 255. The next cases have no
  // direction, message reading on a byte pipe, and a pipe that does not wait. The last two meet
  // the server above, which already uses its single instance.
  for (const auto& c : {CreateCase{"pipe\\x", PIPE_ACCESS_DUPLEX, kMessagePipe, 1, ERROR_INVALID_NAME},
                        CreateCase{"\\\\.\\pipe\\", PIPE_ACCESS_DUPLEX, kMessagePipe, 1, ERROR_INVALID_NAME},
                        CreateCase{"\\\\host\\pipe\\x", PIPE_ACCESS_DUPLEX, kMessagePipe, 1, ERROR_INVALID_NAME},
                        CreateCase{name + "-2", PIPE_ACCESS_DUPLEX, kMessagePipe, 0, ERROR_INVALID_PARAMETER},
                        CreateCase{name + "-2", PIPE_ACCESS_DUPLEX, kMessagePipe, 256, ERROR_INVALID_PARAMETER},
                        CreateCase{name + "-2", 0, kMessagePipe, 1, ERROR_INVALID_PARAMETER},
                        CreateCase{name + "-2", PIPE_ACCESS_DUPLEX, PIPE_READMODE_MESSAGE, 1, ERROR_INVALID_PARAMETER},
                        CreateCase{name + "-2", PIPE_ACCESS_DUPLEX, kMessagePipe | PIPE_NOWAIT, 1,
                                   ERROR_INVALID_PARAMETER},
                        CreateCase{name, PIPE_ACCESS_DUPLEX, kMessagePipe, 1, ERROR_PIPE_BUSY},
                        CreateCase{name, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE, kMessagePipe, 1,
                                   ERROR_ACCESS_DENIED}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CreateNamedPipe(c.name, c.openMode, c.pipeMode, c.maxInstances, 0, 0, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }

  // No client has connected yet; the read reports this at once instead of waiting for one.
  EXPECT_EQ(Receive(server), "<error " + std::to_string(ERROR_PIPE_LISTENING) + ">");
  EXPECT_EQ(CreateFile(name, GENERIC_READ, 0, nullptr, CREATE_ALWAYS, 0, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CreateFile("C:\\data\\file.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);  // not a pipe name: a file, and there is none

  std::string inboundName = PipeName("inbound");
  HANDLE inbound = Serve(inboundName, 1, PIPE_ACCESS_INBOUND);
  // Inbound means from client to server, so a client may not ask to read. The refused attempt must
  // leave the only instance free, because the next open needs it.
  EXPECT_EQ(Open(inboundName, GENERIC_READ), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  HANDLE writer = Open(inboundName, GENERIC_WRITE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  // The handle was opened for writing only, so the read is refused on the client's side.
  EXPECT_EQ(Receive(writer), "<error " + std::to_string(ERROR_ACCESS_DENIED) + ">");
  DWORD mode = PIPE_READMODE_MESSAGE | PIPE_NOWAIT;
  EXPECT_FALSE(SetNamedPipeHandleState(writer, &mode, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  HANDLE event = CreateEvent(TRUE, FALSE);
  HANDLE stale = CreateEvent(TRUE, FALSE);
  CloseHandle(stale);
  // Covers a live handle of the wrong kind, a closed one, null and the invalid value. No handle is
  // created after the close, so the stale number has not been given out again.
  for (HANDLE bad : {event, stale, HANDLE{0}, INVALID_HANDLE_VALUE}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Receive(bad), "<error " + std::to_string(ERROR_INVALID_HANDLE) + ">");
    EXPECT_FALSE(Send(bad, "x"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(PeekNamedPipe(bad, nullptr, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ConnectNamedPipe(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(DisconnectNamedPipe(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  EXPECT_FALSE(ConnectNamedPipe(writer));  // a client end is no server instance
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  for (HANDLE handle : {event, writer, inbound, server}) {
    CloseHandle(handle);
  }
}

}  // namespace
