// The company-account service end to end: the real service over the real communication and HTTP
// objects and the shipped task table, posting over TLS to the gateway simulator, which verifies every
// post's signature with the keys of carravel.ini and, once told, wants the login's token.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "carravel/core/carravel_accessors.h"
#include "carravel/system/tests/kjywr_fixture.h"
#include "carravel/system/tests/gateway_services_fixture.h"
#include "carravel/transport/gateway/gateway_settings.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/gateway/net_comm_obj.h"
#include "carravel/transport/gateway/tests/net_comm_env.h"
#include "carravel/transport/gateway/task_table.h"
#include "common/service_accessors.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_server.h"
#include "host/base_funcs.h"
#include "host/host_config.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/strings.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"

namespace carravel {
namespace {

constexpr char kToken[] = "tk-5f0c2e9a41d7";
constexpr char kDjxh[] = "10114403000077770001";
constexpr char kNsrsbh[] = "91440300MA5G7K2Q1X";

// One simulator for the suite, with the host's base functions and the shipped task table filed before
// any accessor looks for them.
struct Gateway {
  Gateway() {
    testing::FileHostBaseFunctions();
    const std::string appId = GatewayAppId("M7");
    protocol.AddApplication(appId, SigningSecret(CarravelSettingsFile(), appId), AesKeyText(appId));
    server.Start();
  }

  gateway::GatewayServer server;
  gateway::GatewayProtocol protocol{server.Routes()};
};

class KjywrGatewayTest : public testing::KjywrServiceTest {
protected:
  KjywrGatewayTest() { testing::ServeRealNetComm(host_, gateway_->server, copies_.Path()); }
  static void SetUpTestSuite() { gateway_ = std::make_unique<Gateway>(); }
  // Stopping waits for the client's kept-alive connections.
  static void TearDownTestSuite() {
    gateway_->server.Stop();
    gateway_.reset();
  }

  // A task answered later: "10042" first, then its answer at the second poll of the feedback URL.
  static void ScriptLateAnswer(const std::string& url, const std::string& data) {
    gateway::ScriptStep step;
    step.answer.data = data;
    step.feedbackPath = url + "fk";
    step.polls = 1;
    gateway_->protocol.Script(url, {step});
  }

  rtl::VirtualClock clock_;
  rtl::ScopedClock scopedClock_{clock_};
  rtl::testing::TempFolder copies_;
  static std::unique_ptr<Gateway> gateway_;
};

std::unique_ptr<Gateway> KjywrGatewayTest::gateway_;

TEST_F(KjywrGatewayTest, TheLoginsTokenTravelsWithTheNextRequest) {
  ScriptLateAnswer("dkdj/dl/sbmmdl", std::string(R"({"token":")") + kToken + R"(","sflsmm":"1"})");
  ScriptLateAnswer("dkdj/dl/sbmmcz", R"("Y")");

  bool temporary = true;
  std::string error;
  ASSERT_TRUE(service_->loginSBPwd(kDjxh, kNsrsbh, "密码", temporary, error)) << error;
  EXPECT_FALSE(temporary);
  EXPECT_EQ(GetIGlobalVar()->GetToken(), kToken);
  EXPECT_TRUE(GetIUserRightsService()->IsAdmin());
  const size_t loginPosts = gateway_->protocol.Posts().size();

  // From now on the gateway answers only posts that carry the token.
  gateway_->protocol.RequireToken(kToken);
  bool exists = false;
  ASSERT_TRUE(service_->sfczSbmm(kDjxh, kNsrsbh, exists, error)) << error;
  EXPECT_TRUE(exists);

  const std::vector<gateway::ReceivedPost> posts = gateway_->protocol.Posts();
  // The login's post and its two polls, then the check's post and its two polls.
  ASSERT_EQ(loginPosts, 3u);
  ASSERT_EQ(posts.size(), 6u);
  for (size_t i = 0; i < posts.size(); ++i) {
    SCOPED_TRACE(posts[i].path);
    EXPECT_EQ(posts[i].verdict, gateway::SignatureVerdict::kValid);
    EXPECT_EQ(posts[i].status, 200);
    std::string token;
    for (const auto& [name, value] : posts[i].headers) {
      if (rtl::SameText(name, "token")) token = value;
    }
    EXPECT_EQ(token, i < loginPosts ? "" : kToken);
  }
  EXPECT_EQ(posts[0].path, "/dkdj/dl/sbmmdl");
  EXPECT_EQ(rtl::ParseJson(posts[0].plainBody)["sbmm"], testing::kGbkDigest);
  EXPECT_EQ(posts[3].path, "/dkdj/dl/sbmmcz");
  EXPECT_EQ(rtl::ParseJson(posts[3].plainBody)["djxh"], kDjxh);
  // The company of the calls was swapped in for them only.
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), testing::kCurrentDjxh);

  // Neither the token nor the password's digest reaches the log.
  ASSERT_FALSE(host_.library->debugger->lines.empty());
  for (const auto& line : host_.library->debugger->lines) {
    for (const std::string& secret : {std::string(kToken), std::string(testing::kGbkDigest)}) {
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
      EXPECT_EQ(line.detail.find(secret), std::string::npos) << line.detail;
    }
  }
}

}  // namespace
}  // namespace carravel
