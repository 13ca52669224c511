// The communication object end to end: its real HTTP object posts over TLS to the gateway simulator on
// loopback, whose routes here decode each request with the transport's own coding (Base64, AES, gunzip)
// and answer with coded replies from a script.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "carravel/transport/gateway_body.h"
#include "carravel/transport/gateway/gateway_settings.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/gateway/net_comm_obj.h"
#include "carravel/transport/gateway/tests/gateway_host.h"
#include "carravel/transport/gateway/tests/net_comm_env.h"
#include "gateway/gateway_server.h"
#include "rtl/tests/test_files.h"

namespace carravel {
namespace {

namespace result = common::http_post_result;

// Short waits: the engine works on the real clock.
constexpr char kGatewayTasks[] = R"(<Tasks>
  <Task><TaskID>0232</TaskID><Request><URL>dkdj/xtgl/cwxxzh</URL></Request></Task>
  <Task>
    <TaskID>0144</TaskID><Request><URL>dkdj/wszm/wszmkj</URL></Request>
    <AutoResponse><Delay>20</Delay><Attempt>3</Attempt><Interval>10</Interval><URL>dkdj/wszm/wszmkjfk</URL></AutoResponse>
  </Task>
</Tasks>)";

// Two codings for each direction. The value reads the same from both ends, so a mix-up of places
// would not show in the strings themselves; the route below picks its codings by field name.
const BodyCoding kTableCoding{"gzip", "AES", "AES", "gzip"};

// The data goes in as raw JSON, so a string needs its own quotes ("\"done\"") while null and
// objects go in as they are. The code is put in quotes here, so "null" becomes a text, not a JSON
// null.
std::string GatewayAnswer(const std::string& type, const std::string& code, const std::string& data = "null") {
  return R"({"type":")" + type + R"(","data":)" + data + R"(,"errorCode":")" + code +
         R"(","errorMessage":"说明","reason":""})";
}

// A request as the gateway route decoded it.
struct Seen {
  std::string path;
  // The decoded text, or the failure's text when decoding failed, so that a test comparing bodies
  // shows the cause.
  std::string body;
  std::string token;
};

// Routes answering each path from its script, decoding requests and coding replies as the gateway does.
class ScriptedGateway {
public:
  explicit ScriptedGateway(const AesKey& key) : key_(key) {}

  // Appends to what the path still has queued and adds its route. The route captures this and
  // finds its replies at request time, not now.
  void Script(const std::string& path, std::vector<std::string> replies) {
    std::lock_guard lock(mutex_);
    for (auto& reply : replies) script_[path].push_back(std::move(reply));
    server_.Routes().Add("POST", path, [this](const gateway::GatewayRequest& request) { return GatewayAnswer(request); });
  }
  std::vector<Seen> SeenRequests() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // Drops replies and records but leaves the routes: a path scripted by an earlier test is still
  // served and answers 500 until it is scripted again.
  void Clear() {
    std::lock_guard lock(mutex_);
    script_.clear();
    seen_.clear();
  }

  // Declared first and so destroyed last, after the script and mutex its routes use. The suite
  // therefore stops it before the object is released.
  gateway::GatewayServer server_;

private:
  gateway::GatewayReply GatewayAnswer(const gateway::GatewayRequest& request) {
    // A request body is coded as a reply is, without the quotes.
    std::string body;
    ReplyFailure failure;
    // The simulator stands at the other end, so the helpers are used crosswise: the client's reply
    // decoder reads the request, its request encoder writes the reply. Each value fills just the
    // two places its helper needs.
    const BodyCoding requestSide{kTableCoding.requestZip, kTableCoding.requestEncryption, "", ""};
    if (!DecodeReplyBody("\"" + request.body + "\"", requestSide, key_, body, failure)) body = failure.text;
    // Taken after decoding, which needs no more than the request and the constant key. From here
    // on the script and the records, shared with the test's own calls, are in use.
    std::lock_guard lock(mutex_);
    seen_.push_back({request.path, body, request.Header("token")});
    gateway::GatewayReply reply;
    std::deque<std::string>& replies = script_[request.path];
    // A path without replies left gives status 500; the request is recorded before that, so the
    // test still sees it.
    if (replies.empty()) {
      reply.status = 500;
      return reply;
    }
    const BodyCoding replySide{"", "", kTableCoding.responseEncryption, kTableCoding.responseZip};
    reply.body = "\"" + EncodeRequestBody(replies.front(), replySide, key_) + "\"";
    reply.contentType = "application/json";
    replies.pop_front();
    return reply;
  }

  const AesKey key_;
  std::mutex mutex_;
  std::map<std::string, std::deque<std::string>> script_;
  std::vector<Seen> seen_;
};

class NetCommGatewayTest : public ::testing::Test {
protected:
  // The base host must be set before the communication object is made, because its construction
  // reads the settings. The HTTP object likewise gets the simulator's CA file, peer checking and
  // the folder first.
  NetCommGatewayTest() {
    env_.Reset();
    gateway_->Clear();
    env_.SetBaseHost(gateway_->server_.Url("/"));
    tasks_.LoadXml(kGatewayTasks);

    auto http = rtl::MakeCom<TIdHttpObj>();
    http->SetRootCertFile(gateway_->server_.CaFile());
    http->SetVerifyPeer(true);
    http->SetTempFolder(copies_.Path() + "/");
    comm_ = rtl::MakeCom<TNetCommObj>(rtl::ComPtr<common::IHttpClient>(http.Get()), &tasks_);
  }
  // One simulator for the suite: stopping it waits for the client's kept-alive connections.
  static void SetUpTestSuite() {
    testing::GatewayHost::Instance();
    // The key is derived from the application id, as both ends must code with the same one.
    gateway_ = std::make_unique<ScriptedGateway>(AesKeyFromText(AesKeyText(GatewayAppId("M7"))));
    gateway_->server_.Start();
  }
  static void TearDownTestSuite() {
    gateway_->server_.Stop();
    gateway_.reset();
  }

  rtl::ComPtr<common::TRequest> NewRequest(const std::string& taskId) {
    rtl::ComPtr<common::TRequest> request;
    comm_->NewRequest(request);
    request->SetTaskId(taskId);
    request->SetSerialNo("SN7");
    request->SetBody(R"({"module":"m","old_message":"旧"})");
    return request;
  }

  testing::NetCommEnv& env_ = testing::NetCommEnv::Instance();
  rtl::testing::TempFolder copies_;
  static std::unique_ptr<ScriptedGateway> gateway_;
  // Handed to comm_ as a plain pointer, so it is declared before it and outlives it.
  TTaskObj tasks_;
  rtl::ComPtr<TNetCommObj> comm_;
};

std::unique_ptr<ScriptedGateway> NetCommGatewayTest::gateway_;

TEST_F(NetCommGatewayTest, PlainTaskIsAnsweredThroughTheGateway) {
  gateway_->Script("/dkdj/xtgl/cwxxzh", {GatewayAnswer("ERROR", "E9")});
  auto request = NewRequest("0232");
  EXPECT_EQ(comm_->HttpPost(request.Get(), nullptr, 0, {}), result::kAnswered) << comm_->GetErrorMsg();
  EXPECT_EQ(request->GetReplyType(), "ERROR");
  EXPECT_EQ(request->GetErrorCode(), "E9");
  EXPECT_EQ(request->GetErrorMessage(), "说明");
  const std::vector<Seen> seen = gateway_->SeenRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].body, R"({"module":"m","old_message":"旧"})");
  EXPECT_EQ(seen[0].token, "tok-1");
}

// One post and three polls, the full Attempt count: the last allowed poll brings the data.
// Afterwards the request holds the caller's body again, although the polls sent the serial number.
TEST_F(NetCommGatewayTest, LateAnswerIsFetchedFromTheFeedbackUrl) {
  gateway_->Script("/dkdj/wszm/wszmkj", {GatewayAnswer("SUCCESS", "10042")});
  gateway_->Script("/dkdj/wszm/wszmkjfk",
                   {GatewayAnswer("SUCCESS", "10042"), GatewayAnswer("SUCCESS", "10042"), GatewayAnswer("SUCCESS", "", R"({"pdf":"x"})")});
  auto request = NewRequest("0144");
  EXPECT_EQ(comm_->HttpPost(request.Get(), nullptr, 0, {}), result::kAnsweredLater) << comm_->GetErrorMsg();
  EXPECT_EQ(request->GetReplyData(), R"({"pdf":"x"})");
  EXPECT_EQ(request->GetBody(), R"({"module":"m","old_message":"旧"})");
  const std::vector<Seen> seen = gateway_->SeenRequests();
  ASSERT_EQ(seen.size(), 4u);
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].path, "/dkdj/wszm/wszmkjfk");
    EXPECT_EQ(seen[i].body, R"({"yblsh": "SN7"})");
  }
}

TEST_F(NetCommGatewayTest, ExpiredLoginWhilePollingClosesTheDatabases) {
  gateway_->Script("/dkdj/wszm/wszmkj", {GatewayAnswer("SUCCESS", "10042")});
  gateway_->Script("/dkdj/wszm/wszmkjfk", {GatewayAnswer("ERROR", "19008")});
  EXPECT_EQ(comm_->HttpPost(NewRequest("0144").Get(), nullptr, 0, {}), result::kLateAnswerFailed);
  ASSERT_EQ(env_.ui->Journal().size(), 1u);
  EXPECT_EQ(env_.ui->Journal()[0].text, "登录过期，请重新登录！");
  EXPECT_EQ(env_.platform->closed, 1);
  ASSERT_EQ(testing::FrameTexts().size(), 1u);
  // The text is compared byte for byte: the second equals sign is the full-width one, and the
  // closing zero byte counts in the length.
  EXPECT_EQ(testing::FrameTexts()[0].bytes, std::string("NeedHint=0;CloseALLDB＝1") + '\0');
}

// The fetch gives 1 while the answer is pending and 0 once it is there. The error code "null"
// counts as no error, and the JSON string arrives without its quotes.
TEST_F(NetCommGatewayTest, SingleSendAndFetch) {
  gateway_->Script("/dkdj/wszm/wszmkj", {GatewayAnswer("SUCCESS", "10042")});
  gateway_->Script("/dkdj/wszm/wszmkjfk", {GatewayAnswer("SUCCESS", "10042"), GatewayAnswer("SUCCESS", "null", "\"done\"")});
  EXPECT_TRUE(comm_->asynRequestSend("0144", "{}")) << comm_->GetErrorMsg();
  std::string data, code;
  EXPECT_EQ(comm_->asynRequestResponse("0144", "SN8", data, code), 1);
  EXPECT_EQ(comm_->asynRequestResponse("0144", "SN8", data, code), 0);
  EXPECT_EQ(data, "done");
  EXPECT_EQ(gateway_->SeenRequests().back().body, R"({"yblsh": "SN8"})");
}

}  // namespace
}  // namespace carravel
