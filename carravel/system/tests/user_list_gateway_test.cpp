// The user list end to end: the real service over the real communication and HTTP objects and the
// shipped task table, posting over TLS to a gateway on loopback whose feedback URL answers from the test.
// A long remark is listed as sent; a reply that unpacks past the cap on outside data is refused in the
// user's words, and the next list is read as before.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "carravel/core/carravel_accessors.h"
#include "carravel/system/tests/gateway_services_fixture.h"
#include "carravel/transport/crypto/aes_cbc.h"
#include "carravel/transport/gateway/gateway_settings.h"
#include "carravel/transport/gateway_body.h"
#include "carravel/transport/tests/large_gzip.h"
#include "common/service_accessors.h"
#include "gateway/gateway_server.h"
#include "rtl/base64.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"

namespace carravel {
namespace {

constexpr char kAnswerFollowsReply[] =
    R"({"type":"SUCCESS","data":null,"errorCode":"10042","errorMessage":"","reason":""})";

// The list's URL answers that the answer follows; its feedback URL answers the coded body set last.
class UserListGateway {
public:
  UserListGateway() {
    testing::FileHostBaseFunctions();
    key_ = AesKeyFromText(AesKeyText(GatewayAppId("M7")));
    const std::string follows = Quoted(GzipBytes(kAnswerFollowsReply));
    server.Routes().Add("POST", "/dkdj/yhgl/yhlbcx", [follows](const gateway::GatewayRequest&) { return Reply(follows); });
    server.Routes().Add("POST", "/dkdj/yhgl/yhlbcxfk", [this](const gateway::GatewayRequest&) {
      std::lock_guard lock(mutex_);
      return Reply(feedback_);
    });
    server.Start();
  }

  // The feedback URL's answer from now on: the reply's gzip member, coded as the gateway codes it.
  void AnswerWith(const std::string& gzipped) {
    std::lock_guard lock(mutex_);
    feedback_ = Quoted(gzipped);
  }

  gateway::GatewayServer server;

private:
  std::string Quoted(const std::string& gzipped) const {
    return "\"" + rtl::Base64Encode(AesEncrypt(gzipped, key_)) + "\"";
  }
  static gateway::GatewayReply Reply(const std::string& body) {
    gateway::GatewayReply reply;
    reply.contentType = "application/json";
    reply.body = body;
    return reply;
  }

  AesKey key_{};
  std::mutex mutex_;
  std::string feedback_;
};

class UserListGatewayTest : public testing::KjywrServiceTest {
protected:
  UserListGatewayTest() {
    testing::ServeRealNetComm(host_, gateway_->server, copies_.Path());
    usersService_ = GetIUserRightsService();
  }
  static void SetUpTestSuite() { gateway_ = std::make_unique<UserListGateway>(); }
  // Stopping waits for the client's kept-alive connections.
  static void TearDownTestSuite() {
    gateway_->server.Stop();
    gateway_.reset();
  }

  std::string UserListError() {
    rtl::ComPtr<common::IErrorInfo> error;
    usersService_->GetErrorInfo(error);
    return error->GetMessage();
  }

  rtl::VirtualClock clock_;
  rtl::ScopedClock scopedClock_{clock_};
  rtl::testing::TempFolder copies_;
  rtl::ComPtr<common::IUserRightsService> usersService_;
  static std::unique_ptr<UserListGateway> gateway_;
};

std::unique_ptr<UserListGateway> UserListGatewayTest::gateway_;

std::string ListReply(const std::string& remark) {
  return R"({"type":"SUCCESS","data":[{"username":"陈晓明","role":"01","yxbz":"Y","bz":")" + remark +
         R"("},{"username":"李娜","role":"02","yxbz":null}],"errorCode":"","errorMessage":"","reason":""})";
}

TEST_F(UserListGatewayTest, AReplyPastTheCapIsRefusedInTheUsersWordsAndTheNextIsListed) {
  gateway_->AnswerWith(testing::GzipBombPastTheCap());
  rtl::ComPtr<common::IuserRightsItems> users;
  EXPECT_FALSE(usersService_->synGetUserList(users, nullptr));
  EXPECT_NE(UserListError().find(kReplyTooLargeText), std::string::npos) << UserListError();
  ASSERT_NE(users, nullptr);
  EXPECT_EQ(users->GetCount(), 0);

  const std::string remark(3 << 20, 'r');
  gateway_->AnswerWith(GzipBytes(ListReply(remark)));
  ASSERT_TRUE(usersService_->synGetUserList(users, nullptr)) << UserListError();
  ASSERT_EQ(users->GetCount(), 2);
  EXPECT_EQ(users->GetUserItem(0)->GetUsername(), "陈晓明");
  EXPECT_EQ(users->GetUserItem(0)->GetBz(), remark);
  EXPECT_EQ(users->GetUserItem(1)->GetRole(), "02");
  EXPECT_EQ(users->GetUserItem(1)->GetYxbz(), "");
  EXPECT_EQ(users->GetUserItem(1)->GetBz(), "");
}

}  // namespace
}  // namespace carravel
