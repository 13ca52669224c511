// Batches of asynchronous posts against an in-test child on the virtual clock: the child's main window
// (a window of this test) connects the "_Async" pipe on message 2027, and the test's peer answers the
// posts in the order a case needs.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "carravel/transport/http/batch_req_datas.h"
#include "carravel/transport/http/idhttp_records.h"
#include "carravel/transport/pipe/pipe_log.h"
#include "carravel/transport/pipe/tests/scripted_peer.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "win/path.h"
#include "win/window.h"
#include "win/window_class.h"

namespace carravel {
namespace {

namespace fs = std::filesystem;
using testing::ContentPayload;
using testing::PeerMessage;
using testing::PumpUntil;
using testing::ScriptedPeer;

// What the child's main window does with message 2027.
std::function<void(int32_t counter)> onConnectMessage;

win::LRESULT ChildWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == kConnectAsyncPipe) {
    if (onConnectMessage) onConnectMessage(static_cast<int32_t>(wParam));
    return 0;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

std::string ResponsePayload(int32_t code, const std::string& body) {
  brannoch::WireRecord response = brannoch::WireRecord::Empty(brannoch::kHttpResponseLayout);
  response.SetInt(http_response::kResponseCode, code);
  response.texts[1] = "HTTP/1.1 " + std::to_string(code) + " Answer";
  response.texts[7] = body;
  std::string bytes;
  brannoch::AppendRecord(bytes, response);
  return bytes;
}

class ZbTLSHttpBatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    rtl::SetClock(&clock_);
    std::string pattern = fs::temp_directory_path() / "zb_batch_test_XXXXXX";
    drives_ = mkdtemp(pattern.data());
    win::SetDriveRoot(drives_ + "/");  // no switch file
    static const bool registered = [] {
      win::WNDCLASS wc;
      wc.lpfnWndProc = &ChildWindowProc;
      wc.lpszClassName = "ZbBatchTestChild";
      win::RegisterClass(wc);
      return true;
    }();
    (void)registered;
    childWindow_ = win::CreateWindow("ZbBatchTestChild", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr);
    client_ = std::make_unique<TZbTLSHttp>();
    TServerPipeComm& channel = client_->EnsureChannel();
    ASSERT_FALSE(channel.IsConnected());  // serves the pipe
    syncPeer_ = std::make_unique<ScriptedPeer>(channel.GetPipeName());
    ASSERT_TRUE(PumpUntil([&] { return channel.ClientCount() == 1; }));
    syncThread_ = std::thread([this] { ServeSync(); });
  }

  void TearDown() override {
    client_.reset();  // "sys.exitApp" ends the synchronous peer
    syncThread_.join();
    LetTheLastAnswersGo();
    if (asyncThread_.joinable()) asyncThread_.join();
    onConnectMessage = nullptr;
    win::DestroyWindow(childWindow_);
    win::SetDriveRoot("");
    fs::remove_all(drives_);
    rtl::SetClock(nullptr);
  }

  // The child's synchronous side: its main window's handle, and the end.
  void ServeSync() {
    while (auto message = syncPeer_->Read()) {
      if (message->header.method == "idHttp.Fun_GetMainProcMainHD") {
        syncPeer_->Reply(message->header, ContentPayload(std::to_string(childWindow_)));
      } else {
        syncPeer_->Reply(message->header, ContentPayload(""));
        if (message->header.method == "sys.exitApp") return;
      }
    }
  }

  // The child connects "_Async" on message 2027.
  void ConnectOnMessage() {
    onConnectMessage = [this](int32_t) {
      asyncPeer_ = std::make_unique<ScriptedPeer>(client_->EnsureChannel().GetPipeName() + "_Async");
      // The server accepts on its own thread; the client waits for it on the virtual clock, which its
      // polls run through in no wall time, so the child here is connected only once the server knows it.
      EXPECT_TRUE(PumpUntil([this] { return client_->AsyncChannel().IsConnected(); }));
    };
  }

  // Fetches the batch's next answer once it has come. Answers come from the peer's thread in real time,
  // while a fetch's own time-out runs on the virtual clock in no wall time: the wait is in real time here.
  bool FetchAnswered(int32_t batch, rtl::MemoryStream& body, int32_t& leave, int32_t& number, std::string& buf) {
    bool fetched = false;
    EXPECT_TRUE(PumpUntil([&] {
      fetched = client_->FetchData(batch, body, leave, number, buf, 0);
      return fetched || leave == 0;
    }));
    return fetched;
  }

  void LetTheLastAnswersGo() {
    thirdFetched_ = true;
    thirdFetched_.notify_all();
  }

  int32_t Post(int32_t batch, const std::string& path, const std::string& buf) {
    rtl::MemoryStream body("body of " + path);
    return client_->AsynPost(batch, "https://gateway.test" + path, &body, buf);
  }

  rtl::VirtualClock clock_;
  std::string drives_;
  win::HWND childWindow_ = 0;
  std::unique_ptr<TZbTLSHttp> client_;
  std::unique_ptr<ScriptedPeer> syncPeer_;
  std::unique_ptr<ScriptedPeer> asyncPeer_;
  std::thread syncThread_;
  std::thread asyncThread_;
  std::vector<PeerMessage> posts_;
  std::atomic<bool> thirdFetched_{false};
};

TEST(BatchMaximumTest, ZeroBecomesOneAndOutOfRangeAHundred) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {1, 1}, {10, 10}, {100, 100}, {101, 100}, {250, 100}, {-5, 100}};
  for (auto [asked, kept] : cases) EXPECT_EQ(BatchMaximum(asked), kept) << asked;
}

TEST_F(ZbTLSHttpBatchTest, TheThirdAnsweredFirstIsHandedOutFirst) {
  ConnectOnMessage();
  const int32_t batch = client_->InitBatchParam(0);
  const int32_t first = Post(batch, "/a", "buf a");
  const int32_t second = Post(batch, "/b", "buf b");
  const int32_t third = Post(batch, "/c", "buf c");
  ASSERT_NE(asyncPeer_, nullptr);
  // posts_ and thirdFetched_ are members: a failed assertion leaves the test while this thread uses them.
  asyncThread_ = std::thread([this] {
    for (int i = 0; i < 3; ++i) posts_.push_back(*asyncPeer_->Read());
    asyncPeer_->Reply(posts_[2].header, ResponsePayload(200, "answer c"));
    thirdFetched_.wait(false);
    asyncPeer_->Reply(posts_[0].header, ContentPayload(""), 404, "页面不存在");
    asyncPeer_->Reply(posts_[1].header, ResponsePayload(200, "answer b"));
  });
  rtl::MemoryStream body;
  int32_t leave = -1, number = 0;
  std::string buf;
  ASSERT_TRUE(FetchAnswered(batch, body, leave, number, buf));
  EXPECT_EQ(body.Bytes(), "answer c");
  EXPECT_EQ(leave, 2);
  EXPECT_EQ(number, third);
  EXPECT_EQ(buf, "buf c");
  EXPECT_EQ(client_->ResponseCode(), 200);
  LetTheLastAnswersGo();

  // In list order: the first (answered with an error) raises, then the second.
  try {
    FetchAnswered(batch, body, leave, number, buf);
    ADD_FAILURE() << "an error answer was handed out";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "[404]页面不存在");
  }
  ASSERT_TRUE(FetchAnswered(batch, body, leave, number, buf));
  EXPECT_EQ(number, second);
  EXPECT_EQ(body.Bytes(), "answer b");
  EXPECT_EQ(leave, 0);
  EXPECT_FALSE(client_->FetchData(batch, body, leave, number, buf, 60000));
  EXPECT_EQ(leave, 0);
  asyncThread_.join();

  // Each post carried the batch's maximum, its URL and body; numbers count on the asynchronous channel.
  ASSERT_EQ(posts_.size(), 3u);
  EXPECT_EQ(first, 1);
  for (const PeerMessage& post : posts_) {
    EXPECT_EQ(post.header.method, "asynHttp.AsynPost");
    size_t offset = 0;
    auto record = brannoch::TakeRecord(post.payload, &offset, brannoch::kHttpRequestLayout);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Int(http_datas::kMaxParallel), 1);
  }
  size_t offset = 0;
  auto firstRecord = brannoch::TakeRecord(posts_[0].payload, &offset, brannoch::kHttpRequestLayout);
  EXPECT_EQ(firstRecord->texts[http_datas::kUrl / 8], "https://gateway.test/a");
  EXPECT_EQ(firstRecord->texts[http_datas::kBody / 8], "body of /a");
}

TEST_F(ZbTLSHttpBatchTest, AChildThatNeverConnectsFailsAfterThreeSeconds) {
  const int32_t batch = client_->InitBatchParam(5);
  const uint64_t start = clock_.Elapsed();
  try {
    Post(batch, "/a", "");
    ADD_FAILURE() << "posted without an asynchronous channel";
  } catch (const std::exception& e) {
    const std::string text = e.what();
    EXPECT_EQ(text.rfind("创建线程通讯失败[", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "]！");
  }
  const uint64_t waited = clock_.Elapsed() - start;
  EXPECT_GE(waited, kAsyncConnectLimitMs);
  EXPECT_LT(waited, kAsyncConnectLimitMs + 1000);
}

TEST_F(ZbTLSHttpBatchTest, WhenTheAsynchronousPipeBreaksOpenPostsFailAtOnce) {
  ConnectOnMessage();
  const int32_t batch = client_->InitBatchParam(3);
  Post(batch, "/a", "");
  asyncThread_ = std::thread([&] {
    asyncPeer_->Read();
    asyncPeer_.reset();  // the child's end of the pipe goes
  });
  rtl::MemoryStream body;
  int32_t leave = -1, number = 0;
  std::string buf;
  try {
    FetchAnswered(batch, body, leave, number, buf);
    ADD_FAILURE() << "a post of a broken pipe was answered, or never failed";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "[-105]子进程连接已断开！");
  }
}

// A call of the child on the asynchronous channel is logged and refused under that channel's own words.
TEST_F(ZbTLSHttpBatchTest, CallsOfTheChildOnTheAsynchronousChannelUseItsOwnWords) {
  struct Failing : PipeCallable {
    const PipeClass& Class() const override {
      static const PipeMethodTable methods{
          {"Fail", [](PipeCallable&, PipeRecord&, rtl::MemoryStream&, std::string&) { throw rtl::Exception("boom"); }}};
      static const PipeClass pipeClass{&methods, nullptr};
      return pipeClass;
    }
  } failing;
  ASSERT_TRUE(client_->Registry().Register(0, "asyncProbe", failing));
  ConnectOnMessage();
  Post(client_->InitBatchParam(1), "/a", "");
  ASSERT_NE(asyncPeer_, nullptr);
  std::atomic<bool> answered{false};
  asyncThread_ = std::thread([&] {
    posts_.push_back(*asyncPeer_->Read());
    asyncPeer_->Request("asyncProbe.Fail", 77);
    posts_.push_back(*asyncPeer_->Read());
    answered = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return answered.load(); }));
  asyncThread_.join();

  EXPECT_EQ(posts_[1].header.number, 77);
  EXPECT_EQ(posts_[1].header.errorCode, -100);
  EXPECT_EQ(TextFromWire(posts_[1].header.errorText), "OnAsyncDataRequest异常：boom");
  const std::string log = rtl::GbkToUtf8(rtl::testing::ReadBytes(PipeLogFileName()));
  for (const char* line : {"]OnAsyncDataRequest收到请求：asyncProbe.Fail\r\n", "]OnAsyncDataRequest[asyncProbe.Fail]=77\r\n",
                           "]OnAsyncDataRequest：已结束\r\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
}

TEST_F(ZbTLSHttpBatchTest, UnknownBatchesRaise) {
  rtl::MemoryStream body;
  int32_t leave = 0, number = 0;
  std::string buf;
  EXPECT_THROW(client_->FetchData(42, body, leave, number, buf, 0), std::exception);
  EXPECT_FALSE(client_->SetBufferSendParam(42, 1, "x"));
  EXPECT_EQ(client_->GetBufferSendParam(42, 1), "");
}

}  // namespace
}  // namespace carravel
