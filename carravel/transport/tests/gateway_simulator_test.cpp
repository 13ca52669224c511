// The client's coding against the gateway simulator's decoding: a request built by the transport's
// coding functions under the settings' keys is decoded and verified by the simulator, and its reply
// decodes on the client's side.

#include <gtest/gtest.h>

#include "carravel/transport/gateway/gateway_reply.h"
#include "carravel/transport/gateway/gateway_settings.h"
#include "carravel/transport/gateway_body.h"
#include "carravel/transport/gateway_request_coding.h"
#include "carravel/transport/tests/built_gateway_keys.h"
#include "gateway/gateway_protocol.h"
#include "host/stored_text.h"
#include "rtl/digest.h"
#include "rtl/hex.h"
#include "rtl/ini_file.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"

namespace carravel {
namespace {

using testing::kHostSettings;
using testing::KeyText;
using testing::kSettings;
// Used in the URL and in the Host header alike. For a path without /dkdj/ the client signs the
// whole URL, so the host and port that the simulator sees have to be the same ones.
constexpr char kHost[] = "127.0.0.1:4430";
const BodyCoding kTaskCoding{"gzip", "AES", "AES", "gzip"};

// The request as the server delivers it: its header lines split at the first colon.
gateway::GatewayRequest AsReceived(const GatewayRequest& built, const std::string& path) {
  gateway::GatewayRequest request;
  request.method = "POST";
  request.path = path;
  request.body = built.codedBody;
  request.headers.emplace_back("Host", kHost);
  for (const std::string& line : built.headerLines) {
    // Only the first colon separates, because the Authorization value has one of its own:
    // "Authorization: KHD_001:abc" gives the value "KHD_001:abc".
    const size_t colon = line.find(':');
    // Skips the spaces after the colon; a line with nothing else there yields an empty value.
    const size_t value = line.find_first_not_of(' ', colon + 1);
    request.headers.emplace_back(line.substr(0, colon), value == std::string::npos ? "" : line.substr(value));
  }
  return request;
}

// The order of the members matters: the scoped clock refers to clock and the protocol to routes,
// so each is built after, and destroyed before, what it uses. Requests go in through routes, and
// the protocol keeps a record of them.
class GatewaySimulatorTest : public ::testing::TestWithParam<std::string> {
protected:
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
  gateway::RouteTable routes;
  gateway::GatewayProtocol protocol{routes};
};

TEST_P(GatewaySimulatorTest, TheClientsRequestVerifiesAndItsReplyDecodes) {
  const std::string appId = GetParam();
  protocol.AddApplication(appId, SigningSecret(kSettings, appId), KeyText(appId));
  gateway::ScriptStep step;
  step.answer = {"SUCCESS", R"({"msg":"已转换"})", "", "", ""};
  // Scripts are registered without the leading slash that the request paths carry.
  protocol.Script("dkdj/xtgl/cwxxzh", {step});
  protocol.Script("api/ping", {step});

  // One path contains /dkdj/ and the other does not, so both forms of the signed path are
  // verified.
  for (const char* path : {"/dkdj/xtgl/cwxxzh", "/api/ping"}) {
    GatewayRequestFacts facts;
    facts.url = std::string("https://") + kHost + path;
    facts.body = R"({"code":"E100","module":"dkdj/xtgl/cwxxzh","old_message":"5aSx6LSl"})";
    facts.coding = kTaskCoding;
    facts.dateMs = GatewayDateNow();
    facts.sequenceId = NewSequenceId();
    facts.appId = appId;
    facts.secret = SigningSecret(kSettings, appId);
    facts.key = AesKeyFromText(KeyText(appId));
    facts.bsrxm = "张三";
    facts.token = "t-1";
    const GatewayRequest built = BuildGatewayRequest(facts, [](const std::string& text) { return rtl::HexUpper(rtl::Sha256(text)); });

    const gateway::GatewayReply reply = routes.Answer(AsReceived(built, path));
    // The newest record belongs to the request just answered.
    const gateway::ReceivedPost post = protocol.Posts().back();
    EXPECT_EQ(post.verdict, gateway::SignatureVerdict::kValid) << path << ": " << gateway::VerdictName(post.verdict);
    EXPECT_EQ(post.plainBody, facts.body);
    ASSERT_EQ(reply.status, 200);

    std::string text;
    ReplyFailure failure;
    ASSERT_TRUE(DecodeReplyBody(reply.body, kTaskCoding, facts.key, text, failure)) << failure.text;
    carravel::GatewayReply parsed;
    ASSERT_TRUE(ParseGatewayReply(text, parsed));
    EXPECT_EQ(parsed.type, "SUCCESS");
    EXPECT_EQ(parsed.data, R"({"msg":"已转换"})");
  }
  // Six minutes later the same kind of request is stale.
  GatewayRequestFacts stale;
  stale.url = std::string("https://") + kHost + "/dkdj/xtgl/cwxxzh";
  stale.body = "{}";
  stale.coding = kTaskCoding;
  // The date is taken and signed before the clock moves, so on arrival the request is 360000 ms
  // old although its signature matches its content.
  stale.dateMs = GatewayDateNow();
  stale.appId = appId;
  stale.secret = SigningSecret(kSettings, appId);
  stale.key = AesKeyFromText(KeyText(appId));
  const GatewayRequest built = BuildGatewayRequest(stale, [](const std::string& text) { return rtl::HexUpper(rtl::Sha256(text)); });
  clock.Advance(6 * 60 * 1000);
  EXPECT_EQ(routes.Answer(AsReceived(built, "/dkdj/xtgl/cwxxzh")).status, 401);
  // A refused request is recorded too, and the verdict tells that the date was the reason, not the
  // signature.
  EXPECT_EQ(protocol.Posts().back().verdict, gateway::SignatureVerdict::kDateOutOfRange);
}

// Each application signs and encrypts with its own secret and key, so the whole exchange runs once
// for each.
INSTANTIATE_TEST_SUITE_P(BothApplications, GatewaySimulatorTest, ::testing::Values("KHD_001", "KHD_002"));

}  // namespace
}  // namespace carravel
