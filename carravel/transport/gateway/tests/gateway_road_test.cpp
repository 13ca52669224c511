// The gateway road end to end: the communication object posts through its real HTTP object, directly and
// through the child (TLS 1), to the gateway simulator's protocol on loopback, which decodes each post,
// checks its signature under the settings' keys and answers from its script. Polls wait on the virtual
// clock; the posts' Date headers show when they were made.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brannoch/http/tests/loopback_peer.h"
#include "carravel/transport/gateway_body.h"
#include "carravel/transport/gateway/gateway_settings.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/gateway/net_comm_base_url.h"
#include "carravel/transport/gateway/net_comm_obj.h"
#include "carravel/transport/gateway/tests/gateway_host.h"
#include "carravel/transport/gateway/tests/net_comm_env.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "common/host_window.h"
#include "carravel/transport/tests/built_gateway_keys.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_server.h"
#include "host/stored_text.h"
#include "rtl/ini_file.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"

namespace carravel {
namespace {

namespace result = common::http_post_result;

using testing::kHostSettings;
using testing::KeyText;
using testing::kSettings;
constexpr int64_t kDelayMs = 5000;
constexpr int64_t kIntervalMs = 2000;
constexpr int kAttempts = 3;
// Less than Delay - Interval: a wait of the wrong kind falls outside.
constexpr int64_t kMarginMs = 2500;

constexpr char kTasks[] = R"(<Tasks>
  <Task><TaskID>0232</TaskID><Request><URL>dkdj/xtgl/cwxxzh</URL></Request></Task>
  <Task>
    <TaskID>0144</TaskID><Request><URL>dkdj/wszm/wszmkj</URL></Request>
    <AutoResponse><Delay>5000</Delay><Attempt>3</Attempt><Interval>2000</Interval><URL>dkdj/wszm/wszmkjfk</URL></AutoResponse>
  </Task>
</Tasks>)";

// The custom headers the gateway reads, in its order (those with a value here).
const std::vector<std::string> kHeaderOrder{"Cookie", "sequenceid", "Authorization", "Date", "djxh", "reqsource",
                                            "REQ-ENCRYPTION", "REQ-ZIP", "bsryxx", "token"};

gateway::ScriptStep Reply(const std::string& type, const std::string& code, const std::string& data = "null") {
  gateway::ScriptStep step;
  step.answer = {type, data, code, "说明", ""};
  return step;
}

gateway::ScriptStep LateReply(int polls) {
  gateway::ScriptStep step = Reply("SUCCESS", "", R"({"wszmxh":"5440"})");
  step.feedbackPath = "dkdj/wszm/wszmkjfk";
  step.polls = polls;
  return step;
}

std::string HeaderValue(const gateway::ReceivedPost& post, const std::string& name) {
  for (const auto& [key, value] : post.headers) {
    if (key == name) return value;
  }
  return "";
}

// The post's gateway headers came in the gateway's order, the cookie line first.
void ExpectGatewayHeaderOrder(const gateway::ReceivedPost& post) {
  std::vector<std::string> names;
  for (const auto& header : post.headers) {
    for (const std::string& name : kHeaderOrder) {
      if (header.first == name) names.push_back(name);
    }
  }
  EXPECT_EQ(names, kHeaderOrder) << post.path;
}

enum class Road { kDirect, kChild };

class GatewayRoadTest : public ::testing::TestWithParam<Road> {
protected:
  GatewayRoadTest() {
    env_.Reset();
    env_.sysDiffer->sslMethod = GetParam() == Road::kChild ? "smTLSv1" : "";
    env_.SetBaseHost(server_->Url("/"));
    tasks_.LoadXml(kTasks);
    NewProtocol();
    http_ = rtl::MakeCom<TIdHttpObj>();
    http_->SetRootCertFile(server_->CaFile());
    http_->SetVerifyPeer(true);
    http_->SetTempFolder(copies_.Path() + "/");
    // Made (the child started) on the real clock; the posts run on the virtual one.
    comm_ = rtl::MakeCom<TNetCommObj>(rtl::ComPtr<common::IHttpClient>(http_.Get()), &tasks_);
    scopedClock_.emplace(clock_);
  }
  ~GatewayRoadTest() override {
    comm_.Reset();
    http_.Reset();
  }

  static void SetUpTestSuite() {
    testing::GatewayHost::Instance();
    server_ = std::make_unique<gateway::GatewayServer>();
    server_->Start();
  }
  static void TearDownTestSuite() {
    server_->Stop();
    server_.reset();
  }

  // A simulator knowing nothing of earlier posts, on the same server.
  void NewProtocol() {
    protocol_ = std::make_unique<gateway::GatewayProtocol>(server_->Routes());
    for (const char* appId : {"KHD_001", "KHD_002"}) {
      protocol_->AddApplication(appId, SigningSecret(kSettings, appId), KeyText(appId));
    }
    protocol_->RequireToken("tok-1");
  }

  rtl::ComPtr<common::TRequest> NewRequest(const std::string& taskId, const std::string& serialNo = "SN7") {
    rtl::ComPtr<common::TRequest> request;
    comm_->NewRequest(request);
    request->SetTaskId(taskId);
    request->SetSerialNo(serialNo);
    request->SetBody(R"({"module":"m","old_message":"旧"})");
    return request;
  }

  // Every post verified, its headers in order; the dates of the posts, in milliseconds.
  std::vector<int64_t> CheckedPostDates() {
    std::vector<int64_t> dates;
    for (const gateway::ReceivedPost& post : protocol_->Posts()) {
      EXPECT_EQ(post.verdict, gateway::SignatureVerdict::kValid) << post.path << ": " << gateway::VerdictName(post.verdict);
      EXPECT_EQ(post.status, 200) << post.path;
      ExpectGatewayHeaderOrder(post);
      dates.push_back(std::stoll(HeaderValue(post, "Date")));
    }
    return dates;
  }

  rtl::VirtualClock clock_;
  testing::NetCommEnv& env_ = testing::NetCommEnv::Instance();
  rtl::testing::TempFolder copies_;
  TTaskObj tasks_;
  static std::unique_ptr<gateway::GatewayServer> server_;
  std::unique_ptr<gateway::GatewayProtocol> protocol_;
  rtl::ComPtr<TIdHttpObj> http_;
  rtl::ComPtr<TNetCommObj> comm_;
  std::optional<rtl::ScopedClock> scopedClock_;
};

std::unique_ptr<gateway::GatewayServer> GatewayRoadTest::server_;

struct RoadCase {
  const char* name;
  const char* taskId;
  std::vector<gateway::ScriptStep> script;  // of the task's URL
  int32_t result;
  const char* errorPrefix;  // of the error message when the result is -2
  size_t posts;             // the simulator saw
};

const std::vector<RoadCase> kRoadCases{
    {"an ERROR of a plain task", "0232", {Reply("ERROR", "E9")}, result::kAnswered, "", 1},
    {"answered after two polls", "0144", {LateReply(2)}, result::kAnsweredLater, "", 4},
    {"still waiting after Attempt polls", "0144", {LateReply(99)}, result::kLateAnswerFailed, "[10042]",
     1 + kAttempts},
    {"SUCCESS with an empty code", "0144", {Reply("SUCCESS", "")}, result::kLateAnswerFailed, "[]", 1},
};

TEST_P(GatewayRoadTest, EachScriptedAnswerGivesItsResult) {
  for (const RoadCase& road : kRoadCases) {
    SCOPED_TRACE(road.name);
    NewProtocol();
    TTaskInfo task;
    ASSERT_TRUE(tasks_.Find(road.taskId, task));
    protocol_->Script(task.request.url, road.script);
    auto request = NewRequest(road.taskId, std::string("SN-") + road.name);
    const uint64_t start = clock_.Elapsed();
    ASSERT_EQ(comm_->HttpPost(request.Get(), nullptr, 0, {}), road.result) << comm_->GetErrorMsg();
    if (road.result == result::kLateAnswerFailed) {
      EXPECT_EQ(comm_->GetErrorMsg().rfind(road.errorPrefix, 0), 0u) << comm_->GetErrorMsg();
    }
    if (road.result == result::kAnswered) {
      EXPECT_EQ(request->GetReplyType(), "ERROR");
    }
    if (road.result == result::kAnsweredLater) {
      EXPECT_EQ(request->GetReplyData(), R"({"wszmxh":"5440"})");
    }
    // The caller's body stays; polls post the serial number.
    EXPECT_EQ(request->GetBody(), R"({"module":"m","old_message":"旧"})");

    const std::vector<gateway::ReceivedPost> posts = protocol_->Posts();
    ASSERT_EQ(posts.size(), road.posts);
    EXPECT_EQ(posts[0].plainBody, R"({"module":"m","old_message":"旧"})");
    // Delay before the first poll, Interval after each poll that was not the last answer. The child's
    // reply waits move the clock a little too (a few ms per quiet 30 ms), hence the margin.
    const std::vector<int64_t> dates = CheckedPostDates();
    for (size_t i = 1; i < dates.size(); ++i) {
      EXPECT_EQ(posts[i].plainBody, std::string(R"({"yblsh": "SN-)") + road.name + "\"}");
      const int64_t wait = i == 1 ? kDelayMs : kIntervalMs;
      EXPECT_GE(dates[i] - dates[i - 1], wait) << "poll " << i;
      EXPECT_LT(dates[i] - dates[i - 1], wait + kMarginMs) << "poll " << i;
    }
    if (road.result == result::kLateAnswerFailed && road.posts > 1) {
      EXPECT_GE(static_cast<int64_t>(clock_.Elapsed() - start), kDelayMs + kAttempts * kIntervalMs);
    }
  }
}

TEST_P(GatewayRoadTest, AnExpiredLoginShowsOneBoxAndClosesTheDatabases) {
  protocol_->Script("dkdj/xtgl/cwxxzh", {Reply("SUCCESS", "")});
  protocol_->RequireToken("tok-of-another-login");
  EXPECT_EQ(comm_->HttpPost(NewRequest("0232").Get(), nullptr, 0, {}), result::kFailed);
  ASSERT_EQ(env_.ui->Journal().size(), 1u);
  EXPECT_EQ(env_.ui->Journal()[0].text, "登录过期，请重新登录！");
  EXPECT_EQ(env_.platform->closed, 1);
  ASSERT_EQ(testing::FrameTexts().size(), 1u);
  EXPECT_EQ(testing::FrameTexts()[0].id, common::kMainFrameCommandId);
  EXPECT_EQ(testing::FrameTexts()[0].bytes, std::string("NeedHint=0;CloseALLDB＝1") + '\0');
  EXPECT_EQ(protocol_->Posts().size(), 1u);
}

// "https://[127.0.0.1]:port/" reaches the gateway as 127.0.0.1: the first post of a process goes out once,
// in the bracketed form, which stays.
TEST_P(GatewayRoadTest, TheBracketedFormReachesTheGatewayAtTheFirstTry) {
  if (!BracketedBaseUrlSelected()) FlipBaseUrlForm();
  protocol_->Script("dkdj/xtgl/cwxxzh", {Reply("SUCCESS", "", R"("已转换")")});
  auto request = NewRequest("0232");
  ASSERT_EQ(comm_->HttpPost(request.Get(), nullptr, 0, {}), result::kAnswered) << comm_->GetErrorMsg();
  EXPECT_EQ(request->GetReplyData(), "已转换");
  EXPECT_TRUE(BracketedBaseUrlSelected());
  ASSERT_EQ(protocol_->Posts().size(), 1u);
  EXPECT_EQ(HeaderValue(protocol_->Posts()[0], "Host"), "127.0.0.1:" + std::to_string(server_->Port()));
  CheckedPostDates();
}

// A post started from the progress of a running post of the same thread gets the busy reply.
TEST_P(GatewayRoadTest, APostInsideARunningPostGetsTheBusyReply) {
  protocol_->Script("dkdj/xtgl/cwxxzh", {Reply("SUCCESS", "", R"("已转换")")});
  auto inner = NewRequest("0232");
  int32_t innerResult = 0;
  bool entered = false;
  http_->SetOnWork([&](int32_t, int64_t, int64_t) {
    if (entered) return;
    entered = true;
    innerResult = comm_->HttpPost(inner.Get(), nullptr, 0, {});
  });
  auto outer = NewRequest("0232");
  ASSERT_EQ(comm_->HttpPost(outer.Get(), nullptr, 0, {}), result::kAnswered) << comm_->GetErrorMsg();
  EXPECT_EQ(outer->GetReplyData(), "已转换");
  ASSERT_TRUE(entered);
  EXPECT_EQ(innerResult, result::kAnswered);
  EXPECT_EQ(inner->GetReplyType(), "ERROR");
  EXPECT_EQ(inner->GetErrorCode(), "-10008");
  EXPECT_EQ(inner->GetErrorMessage(), "系统忙，请稍候重试...");
  EXPECT_EQ(protocol_->Posts().size(), 1u);
}

gateway::ScriptStep Hostile(gateway::Fault fault, int delayMs = 0) {
  gateway::ScriptStep step = Reply("SUCCESS", "");
  step.fault = fault;
  step.delayMs = delayMs;
  return step;
}

// A read time-out far shorter than the drip of a whole reply (about 130 bytes, a byte every 25 ms).
constexpr int kHostileReadTimeoutMs = 1000;

struct HostileCase {
  const char* name;
  gateway::ScriptStep step;
  const char* directError;  // the communication object's error message on the direct road
  const char* childError;   // through the child
};

const std::vector<HostileCase> kHostileCases{
    {"a reply nested 100,000 deep", Hostile(gateway::Fault::kDeepJson), "服务端反馈信息有误。", "服务端反馈信息有误。"},
    // Refused for its size on either road, in the user's words.
    {"a body longer than memory may hold", Hostile(gateway::Fault::kOversizedBody), kReplyTooLargeText,
     kReplyTooLargeText},
    // The child's read time-out reaches the HTTP object as the child's error text.
    {"a reply dripping a byte every 25 ms", Hostile(gateway::Fault::kDrip, 25), "读取数据超时。", "服务器连接异常。"},
};

TEST_P(GatewayRoadTest, AHostileReplyEndsItsPostWithAnError) {
  http_->Engine().ReadTimeout = kHostileReadTimeoutMs;
  for (const HostileCase& hostile : kHostileCases) {
    SCOPED_TRACE(hostile.name);
    NewProtocol();
    protocol_->Script("dkdj/xtgl/cwxxzh", {hostile.step});
    auto request = NewRequest("0232");
    EXPECT_EQ(comm_->HttpPost(request.Get(), nullptr, 0, {}), result::kFailed);
    EXPECT_EQ(comm_->GetErrorMsg(), GetParam() == Road::kDirect ? hostile.directError : hostile.childError);
  }
}

// The other form of the address reaches the same server: a server that took the connection and never
// answered is tried once; a refused connection is tried again with the other form (the last try's URL is
// logged).
TEST_P(GatewayRoadTest, OnlyAConnectionNeverMadeIsTriedAgainWithTheOtherForm) {
  http_->Engine().ReadTimeout = 1000;
  peer::Server silent(peer::Stall());
  env_.SetBaseHost(silent.Url("/"));
  auto silentComm = rtl::MakeCom<TNetCommObj>(rtl::ComPtr<common::IHttpClient>(http_.Get()), &tasks_);
  EXPECT_EQ(silentComm->HttpPost(NewRequest("0232").Get(), nullptr, 0, {}), result::kFailed);
  EXPECT_EQ(silent.Connections(), 1);

  int refusingPort = 0;
  ::close(peer::Listen(1, refusingPort));
  const std::string plain = "https://127.0.0.1:" + std::to_string(refusingPort) + "/";
  const std::string bracketed = "https://[127.0.0.1]:" + std::to_string(refusingPort) + "/";
  env_.SetBaseHost(plain);
  auto refusedComm = rtl::MakeCom<TNetCommObj>(rtl::ComPtr<common::IHttpClient>(http_.Get()), &tasks_);
  const std::string second = BracketedBaseUrlSelected() ? plain : bracketed;
  EXPECT_EQ(refusedComm->HttpPost(NewRequest("0232").Get(), nullptr, 0, {}), result::kFailed);
  EXPECT_EQ(refusedComm->GetErrorMsg(), "连接服务器发生异常。");
  EXPECT_EQ(env_.host.Errors().back(), "POST请求失败：" + second + "dkdj/xtgl/cwxxzh");
}

INSTANTIATE_TEST_SUITE_P(BothRoads, GatewayRoadTest, ::testing::Values(Road::kDirect, Road::kChild),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           return info.param == Road::kDirect ? std::string("Direct") : std::string("ThroughTheChild");
                         });

}  // namespace
}  // namespace carravel
