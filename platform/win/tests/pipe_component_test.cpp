// The named-pipe server component with its client connections: events from its own threads, the client
// count, writes to one client or to all, a 5 MB message, deactivation.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "peer_process.h"
#include "rtl/tests/real_time.h"
#include "win/last_error.h"
#include "win/pipe_client_connection.h"
#include "win/pipe_server_component.h"

using namespace win;
using namespace std::chrono_literals;

namespace {

// What the component reported, for the test thread to wait on.
class EventLog {
public:
  PipeServerComponent::Events Events() {
    PipeServerComponent::Events events;
    events.onConnect = [this](HANDLE pipe) { Add("connect", pipe); };
    events.onDisconnect = [this](HANDLE pipe) { Add("disconnect", pipe); };
    events.onMessage = [this](HANDLE pipe, std::string message) { Add("message:" + message, pipe); };
    events.onSent = [this](HANDLE pipe, size_t bytes) { Add("sent:" + std::to_string(bytes), pipe); };
    events.onError = [this](HANDLE pipe, DWORD error) { Add("error:" + std::to_string(error), pipe); };
    return events;
  }

  // Waits until an event with that text has come; its pipe, or 0 after the hang guard.
  HANDLE WaitFor(const std::string& what) {
    std::unique_lock lock(mutex_);
    HANDLE pipe = 0;
    changed_.wait_for(lock, rtl::testing::kHangGuard, [&] {
      for (auto& [text, from] : seen_) {
        if (text == what) pipe = from;
      }
      return pipe != 0;
    });
    return pipe;
  }

  bool Has(const std::string& what) {
    std::lock_guard lock(mutex_);
    for (auto& entry : seen_) {
      if (entry.first == what) return true;
    }
    return false;
  }

private:
  void Add(std::string text, HANDLE pipe) {
    std::lock_guard lock(mutex_);
    seen_.emplace_back(std::move(text), pipe == 0 ? INVALID_HANDLE_VALUE : pipe);
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<std::string, HANDLE>> seen_;
};

// Activates the server with the log's events under a fresh name; the name, or "" when it did not start.
std::string Serve(PipeServerComponent& server, EventLog& log, const std::string& stem) {
  server.SetEvents(log.Events());
  const std::string name = win::testing::UniqueName(stem);
  server.SetPipeName(name);
  return server.SetActive(true) ? name : "";
}

TEST(PipeComponentTest, ServesSeveralClientsAndReportsFromItsOwnThreads) {
  EventLog log;
  PipeServerComponent server;
  const std::string name = Serve(server, log, "component");
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(server.ClientCount(), 0);

  PipeClientConnection first, second;
  ASSERT_TRUE(first.Connect(name, rtl::testing::kHangGuardMs));
  const HANDLE firstPipe = log.WaitFor("connect");
  ASSERT_TRUE(second.Connect(name, rtl::testing::kHangGuardMs));
  ASSERT_TRUE(first.Write("from first"));
  EXPECT_EQ(log.WaitFor("message:from first"), firstPipe);
  const std::string big(5u << 20, 'x');
  ASSERT_TRUE(second.Write(big));
  const HANDLE secondPipe = log.WaitFor("message:" + big);
  EXPECT_NE(secondPipe, firstPipe);
  EXPECT_EQ(server.ClientCount(), 2);

  // To one client, then to all.
  ASSERT_TRUE(server.Write(secondPipe, "only you"));
  EXPECT_EQ(log.WaitFor("sent:8"), secondPipe);
  ASSERT_TRUE(server.Broadcast("everyone"));
  std::string received;
  ASSERT_TRUE(second.Read(&received));
  EXPECT_EQ(received, "only you");
  ASSERT_TRUE(second.Read(&received));
  EXPECT_EQ(received, "everyone");
  ASSERT_TRUE(first.Read(&received));
  EXPECT_EQ(received, "everyone");

  first.Close();
  EXPECT_EQ(log.WaitFor("disconnect"), firstPipe);
  EXPECT_EQ(server.ClientCount(), 1);
  EXPECT_FALSE(server.Write(firstPipe, "gone"));
  EXPECT_EQ(log.WaitFor("error:" + std::to_string(ERROR_PIPE_NOT_CONNECTED)), firstPipe);

  // Deactivation ends the other client's connection.
  ASSERT_TRUE(server.SetActive(false));
  EXPECT_FALSE(second.Read(&received));
  EXPECT_EQ(server.ClientCount(), 0);
  PipeClientConnection late;
  EXPECT_FALSE(late.Connect(name, 100));
}

// A connection serves one reader and several writers at once; when the server goes, all of them fail
// and each leaves its error.
TEST(PipeComponentTest, AReaderAndWritersOnOneConnectionFailTogetherWhenTheServerGoes) {
  EventLog log;
  PipeServerComponent server;
  const std::string name = Serve(server, log, "shared");
  ASSERT_FALSE(name.empty());
  PipeClientConnection client;
  ASSERT_TRUE(client.Connect(name, rtl::testing::kHangGuardMs));
  ASSERT_NE(log.WaitFor("connect"), 0u);

  std::thread reader([&] {
    std::string message;
    while (client.Read(&message)) {
    }
  });
  ASSERT_TRUE(server.SetActive(false));
  std::atomic<int> failedWrites = 0;
  std::vector<std::thread> writers;
  for (int i = 0; i < 3; ++i) {
    writers.emplace_back([&] {
      if (!client.Write("too late")) ++failedWrites;
    });
  }
  reader.join();
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failedWrites, 3);
  const DWORD error = client.LastError();
  EXPECT_TRUE(error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA) << error;
}

TEST(PipeComponentTest, WithoutAValidNameItStaysInactiveAndSaysWhy) {
  EventLog log;
  PipeServerComponent server;
  server.SetEvents(log.Events());
  server.SetPipeName("");
  EXPECT_FALSE(server.SetActive(true));
  EXPECT_TRUE(log.Has("error:" + std::to_string(ERROR_INVALID_NAME)));
  EXPECT_FALSE(server.Active());
}

}  // namespace
