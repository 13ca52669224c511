// The channel against a scripted peer on the virtual clock: numbering, error replies, the wait's floor
// and its restart by progress, stray and duplicate messages, the readiness word, the window class it
// leaves behind.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

#include "carravel/transport/pipe/child_process.h"
#include "carravel/transport/pipe/pipe_channel.h"
#include "carravel/transport/pipe/tests/scripted_peer.h"
#include "common/delay.h"
#include "rtl/exception.h"
#include "rtl/tests/real_time.h"
#include "rtl/tests/thread_sleeps.h"
#include "rtl/thread_activity.h"
#include "rtl/virtual_clock.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/thread_ids.h"
#include "win/window.h"
#include "win/window_class.h"

namespace carravel {
namespace {

using testing::PeerMessage;
using testing::PipeLogCount;
using testing::PumpUntil;
using testing::ScriptedPeer;
using testing::ContentPayload;

std::string UniquePipeName() {
  static int counter = 0;
  return "PipeChannelTest_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

class PipeChannelTest : public ::testing::Test {
protected:
  void SetUp() override {
    rtl::SetClock(&clock_);
    channel_ = std::make_unique<TServerPipeComm>(UniquePipeName());
  }
  void TearDown() override {
    channel_.reset();  // a peer still reading sees the pipe close
    if (peerThread_.joinable()) peerThread_.join();
    rtl::SetClock(nullptr);
  }

  // A peer connected to the channel, whose script runs on its own thread; a test joins it before the
  // things the script uses go.
  void StartPeer(std::function<void(ScriptedPeer&)> script) {
    ASSERT_FALSE(channel_->IsConnected());  // activates the server
    peer_ = std::make_unique<ScriptedPeer>(channel_->GetPipeName());
    ASSERT_TRUE(peer_->Connected());
    ASSERT_TRUE(PumpUntil([&] { return channel_->ClientCount() == 1; }));
    peerThread_ = std::thread([this, script = std::move(script)] { script(*peer_); });
  }

  std::string CallText(const std::string& method, uint32_t timeoutMs = 5000) {
    std::string result;
    channel_->SyncSendData(method, "", result, timeoutMs);
    return result;
  }

  std::string CallError(const std::string& method, uint32_t timeoutMs = 5000) {
    try {
      CallText(method, timeoutMs);
      } catch (const std::exception& e) {
      return e.what();
    }
    return "<no error>";
  }

  rtl::VirtualClock clock_;
  std::unique_ptr<TServerPipeComm> channel_;
  std::unique_ptr<ScriptedPeer> peer_;
  std::thread peerThread_;
};

// A channel made without a name takes the first non-empty "pid" of the program's parameters.
TEST(PipeNameFromParamsTest, TheFirstNonEmptyPidWins) {
  const struct {
    std::vector<std::string> params;
    const char* name;
  } cases[] = {
      {{"pid=A"}, "A"},
      {{"x=1;PID=B;pid=C"}, "B"},
      {{"pid=;pid=D"}, "D"},       // an empty value in a parameter gives way to a later one there
      {{"pid=", "a=1;pid=E"}, "E"},  // and to one of a later parameter
      {{"pid=n&eq%1&lim%2"}, "n=1;2"},
      {{"pids=F", "xpid=G"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PipeNameFromParams(c.params), c.name) << c.params.size();
}

TEST_F(PipeChannelTest, NumbersRequestsFromOneAndRaisesThePeersError) {
  std::vector<PeerMessage> seen;
  StartPeer([&](ScriptedPeer& peer) {
    auto first = peer.Read();
    peer.Reply(first->header, ContentPayload(""), 404, "Not Found");
    auto second = peer.Read();
    peer.Reply(second->header, ContentPayload("pong"));
    seen = {*first, *second};
  });
  EXPECT_EQ(CallError("idHttp.Get"), "[404]Not Found");
  EXPECT_EQ(CallText("idHttp.Ping"), "pong");
  peerThread_.join();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].header.number, 1);
  EXPECT_EQ(seen[1].header.number, 2);
  EXPECT_EQ(seen[0].header.method, "idHttp.Get");
  EXPECT_EQ(seen[0].header.kind, 1);
  EXPECT_EQ(seen[0].header.alwaysOne, 1);
  EXPECT_EQ(seen[0].header.senderProcessId, getpid());
  EXPECT_EQ(static_cast<win::HWND>(seen[0].header.senderWindow), channel_->Window());
}

TEST_F(PipeChannelTest, ASilentPeerIsWaitedForThirtySecondsAtLeast) {
  std::promise<void> callEnded;
  StartPeer([&, ended = callEnded.get_future().share()](ScriptedPeer& peer) {
    peer.Read();  // and never answers
    // An open call holds virtual time (the child might answer yet): a second passes at a time, each once
    // the channel waits again, until it gives up.
    while (ended.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      if (!rtl::WaitUntilOtherThreadsBlock()) return;
      clock_.Advance(1000);
    }
  });
  const uint64_t start = clock_.Elapsed();
  EXPECT_EQ(CallError("idHttp.Get", 5000), "请求号[1]方法：idHttp.Get请求超时！");
  const uint64_t waited = clock_.Elapsed() - start;
  callEnded.set_value();
  peerThread_.join();
  EXPECT_GE(waited, kShortestWaitMs);
  EXPECT_LT(waited, kShortestWaitMs + 1000);
}

TEST_F(PipeChannelTest, ProgressCallsOfThePeerKeepTheWaitAlive) {
  std::atomic<int> progressCalls{0};
  channel_->OnRequest = [&](void*, PipeRecord& header, rtl::MemoryStream&) {
    channel_->MarkActivity();
    ++progressCalls;
    channel_->Reply(header.Int32At(header::kRequestNumber), "");
  };
  StartPeer([&](ScriptedPeer& peer) {
    auto request = peer.Read();
    for (int i = 1; i <= 3; ++i) {
      clock_.Advance(20000);
      peer.Request("idHttp.Fun_InnerOnWork", 100 + i);
      peer.Read();  // the answer to the progress call, sent once it was handled
    }
    peer.Reply(request->header, ContentPayload("done"));
  });
  const uint64_t start = clock_.Elapsed();
  EXPECT_EQ(CallText("idHttp.Post_URL_ASource", 30000), "done");
  peerThread_.join();
  EXPECT_GE(clock_.Elapsed() - start, 60000u);
  EXPECT_EQ(progressCalls, 3);
}

constexpr win::UINT kAskWindowThread = win::WM_APP + 9;

win::LRESULT AnswerSevenProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return message == kAskWindowThread ? 7 : win::DefWindowProc(hwnd, message, wParam, lParam);
}

// A window of the calling thread that answers kAskWindowThread with 7.
win::HWND NewAskedWindow() {
  static const bool registered = [] {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &AnswerSevenProc;
    wc.lpszClassName = "TPipeWaitAskedWindow";
    return win::RegisterClass(wc) != 0;
  }();
  return registered ? win::CreateWindow("TPipeWaitAskedWindow", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr)
                    : 0;
}

// In real time: the peer holds its reply back for a while and meanwhile sends to the window's thread,
// which answers while it waits and otherwise sleeps until the reply comes.
TEST_F(PipeChannelTest, TheReplyWaitOnTheWindowThreadSleepsAndAnswersSendsMeanwhile) {
  rtl::SetClock(nullptr);
  const win::HWND asked = NewAskedWindow();
  ASSERT_NE(asked, 0u);
  std::atomic<win::LRESULT> answer{0};
  StartPeer([&](ScriptedPeer& peer) {
    auto request = peer.Read();
    rtl::testing::SleepReal(rtl::testing::kQuietMs);
    answer = win::SendMessage(asked, kAskWindowThread, 0, 0);
    rtl::testing::SleepReal(rtl::testing::kQuietMs);
    peer.Reply(request->header, ContentPayload("late"));
  });
  const uint64_t sleepsBefore = rtl::testing::SleepsOfThisThread();
  EXPECT_EQ(CallText("idHttp.Get"), "late");
  EXPECT_LE(rtl::testing::SleepsOfThisThread() - sleepsBefore, rtl::testing::kFewSleeps);
  peerThread_.join();
  EXPECT_EQ(answer, 7);
  win::DestroyWindow(asked);
}

// A call from another thread sleeps on its reply's event while the window's thread runs its loop.
TEST_F(PipeChannelTest, TheReplyWaitOfAnotherThreadSleepsUntilTheReply) {
  rtl::SetClock(nullptr);
  StartPeer([&](ScriptedPeer& peer) {
    auto request = peer.Read();
    rtl::testing::SleepReal(2 * rtl::testing::kQuietMs);
    peer.Reply(request->header, ContentPayload("late"));
  });
  const win::DWORD windowThread = win::GetCurrentThreadId();
  std::atomic<bool> done{false};
  std::string result;
  uint64_t sleeps = 0;
  std::thread caller([&] {
    const uint64_t sleepsBefore = rtl::testing::SleepsOfThisThread();
    result = CallText("idHttp.Get");
    sleeps = rtl::testing::SleepsOfThisThread() - sleepsBefore;
    done = true;
    win::PostThreadMessage(windowThread, win::WM_NULL, 0, 0);
  });
  int quitCode = 0;
  while (!done && win::WaitMessageFor(rtl::testing::kHangGuardMs)) common::ProcessPendingMessages(quitCode);
  caller.join();
  peerThread_.join();
  EXPECT_EQ(result, "late");
  EXPECT_LE(sleeps, rtl::testing::kFewSleeps);
}

// The file of the module that holds the code at the address; "" when none does.
std::string ModuleOf(const void* code) {
  Dl_info info{};
  return dladdr(code, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : "";
}

// Class names are the process's and outlive an unload of the plug-in: the class the channel leaves behind
// calls no code of the plug-in's, which a reloaded copy of it would find gone.
TEST_F(PipeChannelTest, TheWindowClassLeftBehindHoldsNoCodeOfThePlugIn) {
  win::WNDCLASS wc;
  ASSERT_TRUE(win::GetClassInfo(0, "TPipeCommTrdWindow", &wc));
  const std::string procedureModule = ModuleOf(reinterpret_cast<const void*>(wc.lpfnWndProc));
  ASSERT_NE(procedureModule, "");
  const auto pluginCode = static_cast<std::string (*)()>(&PipeNameFromParams);
  EXPECT_NE(procedureModule, ModuleOf(reinterpret_cast<const void*>(pluginCode)));
}

TEST_F(PipeChannelTest, WithoutAClientASendFailsAfterTwoChecks) {
  const uint64_t start = clock_.Elapsed();
  EXPECT_EQ(CallError("RSAPrc.RSAStringEncrypt"), "请求号[1]方法：RSAPrc.RSAStringEncrypt请求异常！");
  EXPECT_EQ(clock_.Elapsed() - start, 2000u);

  int32_t code = 0;
  std::string text;
  void* owner = nullptr;
  channel_->OnResponse = [&](void* from, PipeRecord& header, rtl::MemoryStream&) {
    owner = from;
    code = header.Int32At(header::kErrorCode);
    text = TextFromWire(header.Text(header::kErrorText));
  };
  int marker = 0;
  EXPECT_EQ(channel_->SendData(&marker, 0, *NewPDataContent(), "idHttp.AsyncPost"), 0);
  EXPECT_EQ(code, -101);
  EXPECT_EQ(text, "无法建立进程通讯");
  EXPECT_EQ(owner, &marker);
}

TEST_F(PipeChannelTest, TheReadinessWordIsAnsweredWithTheWindowInAnyCase) {
  std::optional<PeerMessage> withoutHandler, withHandler;
  std::atomic<bool> firstAnswered{false}, done{false};
  std::promise<void> handlerSet;
  bool handlerCalled = false;
  StartPeer([&, set = handlerSet.get_future().share()](ScriptedPeer& peer) {
    peer.Request("__initOK__", 8);
    withoutHandler = peer.Read();
    firstAnswered = true;
    set.wait_for(std::chrono::minutes(1));
    peer.Request("__INITOK__", 9);
    withHandler = peer.Read();
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return firstAnswered.load(); }));
  // The channel's own thread sets the handler: it is only read there.
  channel_->OnRequest = [&](void*, PipeRecord&, rtl::MemoryStream&) { handlerCalled = true; };
  handlerSet.set_value();
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  peerThread_.join();

  EXPECT_EQ(withoutHandler->header.errorCode, -201);
  EXPECT_EQ(TextFromWire(withoutHandler->header.errorText), "代码错误！");
  EXPECT_EQ(withHandler->header.number, 9);
  EXPECT_EQ(withHandler->header.kind, 3);
  EXPECT_EQ(withHandler->header.errorCode, 0);
  EXPECT_EQ(withHandler->ContentText(), std::to_string(channel_->Window()));
  EXPECT_FALSE(handlerCalled);
  EXPECT_EQ(channel_->LastPeerProcessId(), ScriptedPeer::kProcessId);
  EXPECT_EQ(channel_->LastPeerWindow(), 0x77u);
}

TEST_F(PipeChannelTest, NumbersArePerSideAndADuplicateReplacesTheWaitingRequest) {
  std::vector<int32_t> handled;
  channel_->OnRequest = [&](void*, PipeRecord& header, rtl::MemoryStream& stream) {
    const int32_t number = header.Int32At(header::kRequestNumber);
    handled.push_back(number);
    PipeRecordPtr content = NewPDataContent();
    ReadContent(stream, *content);
    if (content->Text(content::kText) != "hold") channel_->Reply(number, "re:" + content->Text(content::kText));
  };
  std::optional<PeerMessage> duplicateReply, sameNumberReply;
  const size_t duplicatesBefore = PipeLogCount("错误：发现重复的ID:5501");
  StartPeer([&](ScriptedPeer& peer) {
    auto request = peer.Read();  // Carravel's number 1
    peer.Request("peer.echo", 1, ContentPayload("one"));
    sameNumberReply = peer.Read();
    peer.Request("peer.echo", 5501, ContentPayload("hold"));
    peer.Request("peer.echo", 5501, ContentPayload("again"));
    duplicateReply = peer.Read();
    peer.Reply(request->header, ContentPayload("ok"));
  });
  EXPECT_EQ(CallText("idHttp.Get"), "ok");
  peerThread_.join();
  EXPECT_EQ(sameNumberReply->header.number, 1);
  EXPECT_EQ(sameNumberReply->ContentText(), "re:one");
  EXPECT_EQ(duplicateReply->header.number, 5501);
  EXPECT_EQ(duplicateReply->ContentText(), "re:again");
  EXPECT_EQ(handled, (std::vector<int32_t>{1, 5501, 5501}));
  EXPECT_EQ(PipeLogCount("错误：发现重复的ID:5501"), duplicatesBefore + 1);
}

TEST_F(PipeChannelTest, StrayRepliesAndBrokenMessagesAreLoggedAndDropped) {
  const size_t invalidBefore = PipeLogCount("收到一个无效请求");
  const int32_t strayNumber = 900000 + getpid() % 90000;
  const size_t strayBefore = PipeLogCount("未找到请求：" + std::to_string(strayNumber));
  StartPeer([&](ScriptedPeer& peer) {
    auto request = peer.Read();
    peer.SendRaw(std::string(20, '\x01'));  // shorter than a header
    brannoch::MessageHeader stray = request->header;
    stray.number = strayNumber;
    peer.Reply(stray, ContentPayload("lost"));
    peer.Reply(request->header, ContentPayload("not a reply"), 0, "", 5);
    peer.Reply(request->header, ContentPayload("good"));
  });
  EXPECT_EQ(CallText("idHttp.Get"), "good");
  peerThread_.join();
  EXPECT_EQ(PipeLogCount("收到一个无效请求"), invalidBefore + 1);
  EXPECT_EQ(PipeLogCount("未找到请求：" + std::to_string(strayNumber)), strayBefore + 1);
}

}  // namespace
}  // namespace carravel
