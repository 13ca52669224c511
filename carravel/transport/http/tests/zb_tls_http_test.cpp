// The HTTP engine on the real clock against the gateway simulator: the direct path without a child, the
// child path (TLS 1 or the switch file) with the same answers and progress, the child's progress calls
// checked for their kind, a child that dies in the middle of a call, and batches of asynchronous posts
// run by the child in parallel and handed out as they are answered.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <future>
#include <set>
#include <thread>

#include "brannoch/wire_codec.h"
#include "carravel/transport/pipe/pipe_wire_text.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "gateway/gateway_server.h"
#include "gateway/standard_routes.h"
#include "rtl/memory_stream.h"
#include "rtl/tests/real_time.h"
#include "rtl/thread_activity.h"
#include "win/messages.h"
#include "win/path.h"
#include "win/pipe_client_connection.h"
#include "win/tests/pump_until.h"
#include "win/thread_ids.h"
#include "win/window.h"

namespace carravel {
namespace {

namespace fs = std::filesystem;

// Larger than the pipe's fragments, so that a body through the child crosses several.
std::string FileBytes() {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>('a' + i % 26);
  return bytes;
}

class ZbTLSHttpTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = fs::temp_directory_path() / "zb_tls_http_test_XXXXXX";
    drives_ = mkdtemp(pattern.data());
    win::SetDriveRoot(drives_ + "/");
    server_.Routes().Add("POST", "/echo", gateway::EchoDigestRoute());
    server_.Routes().Add("PUT", "/echo", gateway::EchoDigestRoute());
    server_.Routes().Add("*", "/file", gateway::FileRoute(FileBytes(), 1000000000));
    server_.Start();
  }
  void TearDown() override {
    server_.Stop();
    win::SetDriveRoot("");
    fs::remove_all(drives_);
  }

  template <class Client>
  void Configure(Client& client, brannoch::TIdSSLVersion method) {
    auto handler = std::make_shared<brannoch::TIdSSLIOHandlerSocketOpenSSL>();
    handler->SSLOptions.RootCertFile = server_.CaFile();
    handler->SSLOptions.Method = method;
    client.SetIOHandler(handler);
    client.ReadTimeout = 30000;
    client.Request().CustomHeaders.AddValue("X-Case", "one");
  }

  void SwitchFile(const std::string& enabled) {
    fs::create_directories(drives_ + "/c/Kavrin/NuvSimulateComm");
    std::ofstream(drives_ + "/c/Kavrin/NuvSimulateComm/Config.ini") << "[System]\r\nEnabled=" << enabled << "\r\n";
  }

  std::string drives_;
  gateway::GatewayServer server_;
};

// The child's process id, known once its "__initOK__" was handled on this thread.
int32_t ChildId(TZbTLSHttp& client) {
  win::testing::PumpUntil([&] { return client.Channel()->LastPeerProcessId() > 1; });
  return client.Channel()->LastPeerProcessId();
}

struct Answer {
  int code;
  std::string text;
  std::string contentType;
  int64_t contentLength;
  double lastModified;
  std::string body;
};

// Each verb of the client, run on either client; its answer.
using Call = std::function<std::string(brannoch::TIdHTTP&, const std::string& base)>;

Answer RunCall(brannoch::TIdHTTP& client, const Call& call, const std::string& base) {
  std::string body = call(client, base);
  const auto& r = client.Response();
  return {r.ResponseCode, r.ResponseText, r.ContentType, r.ContentLength, r.LastModified, body};
}

const std::vector<std::pair<const char*, Call>>& Calls() {
  static const std::vector<std::pair<const char*, Call>> calls{
      {"Get into a stream",
       [](brannoch::TIdHTTP& c, const std::string& base) {
         rtl::MemoryStream out;
         c.Get(base + "/file", out);
         return std::string(out.Bytes());
       }},
      {"Get as text", [](brannoch::TIdHTTP& c, const std::string& base) { return c.Get(base + "/file"); }},
      {"Post streams",
       [](brannoch::TIdHTTP& c, const std::string& base) {
         rtl::MemoryStream source(std::string(70000, 'p')), out;
         c.Post(base + "/echo", source, out);
         return std::string(out.Bytes());
       }},
      {"Post as text",
       [](brannoch::TIdHTTP& c, const std::string& base) {
         rtl::MemoryStream source("short body");
         return c.Post(base + "/echo", source);
       }},
      {"Head",
       [](brannoch::TIdHTTP& c, const std::string& base) {
         c.Head(base + "/file");
         return std::string();
       }},
      {"Put",
       [](brannoch::TIdHTTP& c, const std::string& base) {
         rtl::MemoryStream source("put body");
         return c.Put(base + "/echo", source);
       }},
  };
  return calls;
}

TEST_F(ZbTLSHttpTest, WithoutTLS1OrTheSwitchFileNoChildIsStarted) {
  // "Enabled" counts as an integer: only the number 1 is on.
  for (const char* enabled : {"0", "2", "1x", ""}) {
    SCOPED_TRACE(enabled);
    SwitchFile(enabled);
    TZbTLSHttp client;
    Configure(client, brannoch::TIdSSLVersion::sslvSSLv23);
    client.InitPipe("");
    EXPECT_EQ(client.Get(server_.Url("/file")), FileBytes());
    EXPECT_EQ(client.Channel(), nullptr);
  }
}

TEST_F(ZbTLSHttpTest, ThroughTheChildEveryVerbGivesTheDirectAnswer) {
  brannoch::TIdHTTP direct;
  Configure(direct, brannoch::TIdSSLVersion::sslvTLSv1);
  TZbTLSHttp client;
  Configure(client, brannoch::TIdSSLVersion::sslvTLSv1);
  client.InitPipe("");
  ASSERT_NE(client.Channel(), nullptr);
  ASSERT_TRUE(client.Channel()->IsConnected());
  const int32_t child = ChildId(client);
  for (const auto& [name, call] : Calls()) {
    SCOPED_TRACE(name);
    const Answer expected = RunCall(direct, call, server_.Url(""));
    const Answer got = RunCall(client, call, server_.Url(""));
    EXPECT_EQ(got.code, expected.code);
    EXPECT_EQ(got.text, expected.text);
    EXPECT_EQ(got.contentType, expected.contentType);
    EXPECT_EQ(got.contentLength, expected.contentLength);
    EXPECT_EQ(got.lastModified, expected.lastModified);
    EXPECT_EQ(got.body, expected.body);
  }
  EXPECT_EQ(client.Channel()->LastPeerProcessId(), child);  // one child served them all
  EXPECT_TRUE(client.Connected());
}

TEST_F(ZbTLSHttpTest, TheSwitchFileSendsAPlainClientThroughTheChildWithItsProgress) {
  SwitchFile("1");
  TZbTLSHttp client;
  Configure(client, brannoch::TIdSSLVersion::sslvSSLv23);
  int64_t begun = -1, lastCount = 0;
  int ended = 0;
  std::set<std::thread::id> handlerThreads;
  client.OnWorkBeginHandler = [&](brannoch::TIdHTTP&, brannoch::TWorkMode mode, int64_t total) {
    handlerThreads.insert(std::this_thread::get_id());
    if (mode == brannoch::TWorkMode::wmWrite) begun = total;
  };
  client.OnWorkHandler = [&](brannoch::TIdHTTP&, brannoch::TWorkMode, int64_t count) { lastCount = count; };
  client.OnWorkEndHandler = [&](brannoch::TIdHTTP&, brannoch::TWorkMode) { ++ended; };
  client.InitPipe("");
  ASSERT_NE(client.Channel(), nullptr);
  rtl::MemoryStream source(std::string(600000, 'q')), out;
  client.Post(server_.Url("/echo"), source, out);
  EXPECT_EQ(client.ResponseCode(), 200);
  EXPECT_NE(std::string(out.Bytes()).find("600000"), std::string::npos);
  EXPECT_EQ(begun, 600000);
  EXPECT_GT(lastCount, 0);
  EXPECT_GE(ended, 1);
  // The child's calls came to the channel's window, whose messages this (the main) thread handles, and
  // name the child's main window, a window of the child's process.
  EXPECT_EQ(handlerThreads, std::set<std::thread::id>{std::this_thread::get_id()});
  const win::HWND childWindow = client.ChildMainWindow();
  EXPECT_NE(childWindow, 0u);
  EXPECT_EQ(client.Channel()->LastPeerWindow(), childWindow);
  win::DWORD owner = 0;
  EXPECT_EQ(win::GetWindowThreadProcessId(childWindow, &owner), 0u);  // not one of this process
  EXPECT_EQ(owner, static_cast<win::DWORD>(ChildId(client)));
}

TEST_F(ZbTLSHttpTest, AChildDyingInTheMiddleOfACallGivesAnError) {
  TZbTLSHttp client;
  Configure(client, brannoch::TIdSSLVersion::sslvTLSv1);
  client.InitPipe("");
  ASSERT_NE(client.Channel(), nullptr);
  const int32_t child = ChildId(client);
  ASSERT_GT(child, 1);
  // The child is killed once its request has reached the simulator, that is in the middle of the call.
  std::promise<void> reached;
  server_.Routes().Add("GET", "/slow", [&reached, held = gateway::SlowRoute(20000, "late")](const auto& request) {
    reached.set_value();
    return held(request);
  });
  std::thread killer([child, reachedOnce = reached.get_future()] {
    reachedOnce.wait_for(std::chrono::seconds(60));
    kill(child, SIGKILL);
  });
  try {
    client.Get(server_.Url("/slow"));
    ADD_FAILURE() << "a dead child answered";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "[-105]子进程连接已断开！");
  }
  killer.join();
  EXPECT_EQ(client.ResponseCode(), 0);  // Response stays as it was
}

// The child's engine holds the direct road's deadline: a reply that drips a byte every 2 ms (under half a
// kilobyte a second, so every read time-out sees a kilobyte) ends with the read time-out by its deadline
// (the read time-out plus a second a kilobyte, some 8 s), not after the 20 s the whole body would take.
TEST_F(ZbTLSHttpTest, ThroughTheChildASteadyDripEndsWithReadTimedOut) {
  server_.Routes().Add("GET", "/drip", [](const gateway::GatewayRequest&) {
    gateway::GatewayReply reply;
    reply.body = std::string(10000, 'd');
    reply.dripMs = 2;
    return reply;
  });
  TZbTLSHttp client;
  Configure(client, brannoch::TIdSSLVersion::sslvTLSv1);
  client.ReadTimeout = 4000;
  client.InitPipe("");
  ASSERT_TRUE(client.Channel() && client.Channel()->IsConnected());
  try {
    client.Get(server_.Url("/drip"));
    ADD_FAILURE() << "the drip was waited out";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), ::testing::EndsWith("Read timed out."));
  }
}

// A peer on the client's channel standing in for the child: its progress call of kind 1 reaches the
// handler, one of kind 2 is refused with -100.
TEST_F(ZbTLSHttpTest, AProgressCallOfKindTwoIsRefused) {
  TZbTLSHttp client;
  int64_t worked = 0;
  client.OnWorkHandler = [&](brannoch::TIdHTTP&, brannoch::TWorkMode, int64_t count) { worked = count; };
  TServerPipeComm& channel = client.EnsureChannel();
  channel.IsConnected();  // serves the pipe
  win::PipeClientConnection peer;
  ASSERT_TRUE(peer.Connect(channel.GetPipeName(), rtl::testing::kHangGuardMs));
  auto call = [&](int32_t kind, int32_t number) {
    brannoch::MessageHeader header;
    header.method = "idHttp.Fun_InnerOnWork";
    header.kind = kind;
    header.number = number;
    brannoch::WireRecord progress = brannoch::WireRecord::Empty(brannoch::kHttpProgressLayout);
    progress.SetInt(12, 4096);
    std::string message;
    brannoch::AppendHeader(message, header);
    brannoch::AppendRecord(message, progress);
    peer.Write(message);
    const win::DWORD testThread = win::GetCurrentThreadId();
    std::atomic<bool> read{false};  // set before the wake-up: the future is ready only after it
    auto reply = std::async(std::launch::async, [&] {
      std::string bytes;
      peer.Read(&bytes);
      read = true;
      win::PostThreadMessage(testThread, win::WM_NULL, 0, 0);  // wakes the test thread's wait
      return bytes;
    });
    EXPECT_TRUE(win::testing::PumpUntil([&] { return read.load(); }));
    std::string bytes = reply.get();
    size_t offset = 0;
    return *brannoch::TakeHeader(bytes, &offset);
  };
  const brannoch::MessageHeader refused = call(2, 7);
  EXPECT_EQ(refused.number, 7);
  EXPECT_EQ(refused.errorCode, -100);
  EXPECT_EQ(TextFromWire(refused.errorText), "Fun_InnerOnWork不接受非法参数!");
  EXPECT_EQ(worked, 0);
  const brannoch::MessageHeader accepted = call(1, 8);
  EXPECT_EQ(accepted.errorCode, 0);
  EXPECT_EQ(worked, 4096);
}

// Posts held by the server until the test lets each of them go; counts how many are held at once.
class HeldPosts {
public:
  gateway::RouteHandler Route() {
    return [this](const gateway::GatewayRequest& request) {
      std::unique_lock lock(mutex_);
      ++arrived_;
      peak_ = std::max(peak_, ++held_);
      changed_.notify_all();
      changed_.wait_for(lock, std::chrono::seconds(60), [&] { return released_.count(request.query) > 0; });
      --held_;
      gateway::GatewayReply reply;
      reply.body = "answer " + request.query + " to " + request.body;
      return reply;
    };
  }
  void Release(const std::string& name) {
    std::lock_guard lock(mutex_);
    released_.insert(name);
    changed_.notify_all();
  }
  bool WaitArrived(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return arrived_ >= count; });
  }
  int Arrived() {
    std::lock_guard lock(mutex_);
    return arrived_;
  }
  int Peak() {
    std::lock_guard lock(mutex_);
    return peak_;
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> released_;
  int arrived_ = 0;
  int held_ = 0;
  int peak_ = 0;
};

struct Fetched {
  bool got = false;
  std::string body;
  int32_t leave = -1;
  int32_t number = 0;
  std::string buf;
};

Fetched Fetch(TZbTLSHttp& client, int32_t batch, uint32_t timeoutMs = 30000) {
  Fetched f;
  rtl::MemoryStream body;
  f.got = client.FetchData(batch, body, f.leave, f.number, f.buf, timeoutMs);
  f.body = std::string(body.Bytes());
  return f;
}

class ZbTLSHttpBatchChildTest : public ZbTLSHttpTest {
protected:
  void SetUp() override {
    ZbTLSHttpTest::SetUp();
    server_.Routes().Add("POST", "/held", held_.Route());
    Configure(client_, brannoch::TIdSSLVersion::sslvTLSv1);
    client_.InitPipe("");
  }
  void TearDown() override {
    for (const char* name : {"a", "b", "c"}) held_.Release(name);
    ZbTLSHttpTest::TearDown();
  }
  int32_t Post(int32_t batch, const std::string& name) {
    rtl::MemoryStream body("body " + name);
    return client_.AsynPost(batch, server_.Url("/held?" + name), &body, "buf " + name);
  }

  HeldPosts held_;
  TZbTLSHttp client_;
};

TEST_F(ZbTLSHttpBatchChildTest, TheChildAnswersEachPostAsItFinishes) {
  const int32_t batch = client_.InitBatchParam(3);
  const int32_t numbers[] = {Post(batch, "a"), Post(batch, "b"), Post(batch, "c")};
  for (int32_t number : numbers) EXPECT_GT(number, 0);
  ASSERT_TRUE(held_.WaitArrived(3));  // all three run at once
  EXPECT_FALSE(Fetch(client_, batch, 0).got);

  const char* order[] = {"c", "a", "b"};
  const int32_t expectedNumber[] = {numbers[2], numbers[0], numbers[1]};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(order[i]);
    held_.Release(order[i]);
    const Fetched f = Fetch(client_, batch);
    ASSERT_TRUE(f.got);
    EXPECT_EQ(f.body, std::string("answer ") + order[i] + " to body " + order[i]);
    EXPECT_EQ(f.leave, 2 - i);
    EXPECT_EQ(f.number, expectedNumber[i]);
    EXPECT_EQ(f.buf, std::string("buf ") + order[i]);
    EXPECT_EQ(client_.ResponseCode(), 200);
  }
  const Fetched after = Fetch(client_, batch, 0);
  EXPECT_FALSE(after.got);
  EXPECT_EQ(after.leave, 0);
}

TEST_F(ZbTLSHttpBatchChildTest, NoMoreRunAtOnceThanTheBatchMaximum) {
  const int32_t batch = client_.InitBatchParam(2);
  for (const char* name : {"a", "b", "c"}) Post(batch, name);
  ASSERT_TRUE(held_.WaitArrived(2));
  // The third waits in the child until one of the two is answered: once the child and this process are
  // all waiting, it has not been sent.
  ASSERT_TRUE(rtl::WaitUntilOtherThreadsBlock(60000, {ChildId(client_)}));
  EXPECT_EQ(held_.Arrived(), 2);
  held_.Release("b");
  Fetched f = Fetch(client_, batch);
  ASSERT_TRUE(f.got);
  EXPECT_EQ(f.buf, "buf b");
  ASSERT_TRUE(held_.WaitArrived(3));
  held_.Release("a");
  held_.Release("c");
  std::set<std::string> rest;
  for (int i = 0; i < 2; ++i) {
    f = Fetch(client_, batch);
    ASSERT_TRUE(f.got);
    rest.insert(f.buf);
  }
  EXPECT_EQ(rest, (std::set<std::string>{"buf a", "buf c"}));
  EXPECT_EQ(held_.Peak(), 2);
}

// The open posts of a child that dies are answered with the failure at once, not at the fetch's time-out.
TEST_F(ZbTLSHttpBatchChildTest, AChildDyingWithOpenPostsAnswersThemWithTheFailure) {
  const int32_t batch = client_.InitBatchParam(3);
  Post(batch, "a");
  ASSERT_TRUE(held_.WaitArrived(1));
  const int32_t child = ChildId(client_);
  ASSERT_GT(child, 1);
  kill(child, SIGKILL);
  try {
    Fetch(client_, batch, 60000);
    ADD_FAILURE() << "a dead child answered";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "[-105]子进程连接已断开！");
  }
}

}  // namespace
}  // namespace carravel
