// The demo world answers the insurance-scope query as the gateway does: under the name the client made up
// for the person in its request (the client looks its answer up by that name), each granted type naming
// the agency the registration dialog filters its rows by.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "gateway/gateway_coding.h"
#include "gateway/gateway_post_check.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_scenario.h"
#include "gateway/route_table.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "scenario_layers.h"

namespace m7gateway {
namespace {

constexpr char kScopeAppId[] = "KHD_SCOPE";
constexpr char kScopeSecret[] = "scope-secret";
constexpr char kScopeKeyText[] = "MDEyMzQ1Njc4OWFiY2RlZg==";
constexpr char kScopeHost[] = "127.0.0.1:4430";
constexpr char kScopeUrl[] = "dkdj/ryxx/jfdjxzfwcx";
constexpr char kScopeFeedbackUrl[] = "dkdj/ryxx/jfdjxzfwcxfk";
constexpr char kPersonKey[] = "4617D77B00384C1A965D116B1BA6ECF2";

// The query as the registration dialog sends it for a new employee: the person under a made-up name.
constexpr char kScopeQuery[] = R"({"commonValues":{"dimType":"nsr","swjgCode":"14403000000"},
  "privateValues":{"4617D77B00384C1A965D116B1BA6ECF2":{"id":"9C1E2A7B5D3F4E6A8B0C1D2E3F4A5B6C","djxh":"",
  "zgswjgDm":"14403050000","jfrlxDm":"2","jfrdjlxDm":"","hylbDm":"","dwlxDm":"","grsfDm":"1","ygxsDm":"N",
  "grztDm":"1","hjlxDm":"10","xzjbDm":"","xbDm":"1","csrq":"1995-06-15","djqd":"QTDJ","ywczlx":"1",
  "cbxxList":[{"sbdjxh":"SB10001","sbjbjgDm":"440305000","ksjfrq":"20261201","tzjfrq":"20991231"}]}}})";

class DemoWorldScopeAnswerTest : public ::testing::TestWithParam<const char*> {
protected:
  DemoWorldScopeAnswerTest() { protocol.AddApplication(kScopeAppId, kScopeSecret, kScopeKeyText); }

  // The body posted as the client codes and signs it; the decoded answer.
  nlohmann::json Answer(const std::string& url, const std::string& body) {
    gateway::GatewayRequest request;
    request.method = "POST";
    request.path = gateway::RoutePath(url);
    const std::string date = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count());
    const std::string signature = rtl::Base64Encode(rtl::HmacSha256(
        kScopeSecret, gateway::SignedText(body, date, std::string("https://") + kScopeHost + request.path)));
    request.headers = {{"Host", kScopeHost},
                       {"Authorization", std::string(kScopeAppId) + ":" + signature},
                       {"Date", date},
                       {"reqsource", kScopeAppId},
                       {"REQ-ENCRYPTION", "AES"},
                       {"REQ-ZIP", "gzip"}};
    request.body = rtl::Base64Encode(gateway::AesEncrypt(gateway::Gzip(body), key));
    const gateway::GatewayReply reply = routes.Answer(request);
    if (reply.status != 200 || reply.body.size() < 2) return nullptr;
    const auto cipher = rtl::Base64Decode(reply.body.substr(1, reply.body.size() - 2));
    const auto packed = cipher ? gateway::AesDecrypt(*cipher, key) : std::nullopt;
    const auto text = packed ? gateway::Gunzip(*packed) : std::nullopt;
    return text ? rtl::ParseJsonOrDiscarded(*text) : nlohmann::json();
  }

  const gateway::AesKey128 key = gateway::AesKeyFromBase64(kScopeKeyText);
  gateway::RouteTable routes;
  gateway::GatewayProtocol protocol{routes};
};

TEST_P(DemoWorldScopeAnswerTest, TheScopesComeUnderTheNameThePostMadeUp) {
  const std::string scenario = std::string(M7_SOURCE_DIR "/resources/scenarios/") + GetParam();
  gateway::LoadGatewayScenario(m7scenario::ComposedScenarioText(scenario), protocol);
  const nlohmann::json post = {{"djxh", "10114403000012345678"},
                               {"data", rtl::Base64Encode(rtl::Utf8ToGbk(rtl::ParseJson(kScopeQuery).dump()))}};
  nlohmann::json answer = Answer(kScopeUrl, post.dump());
  // The answer comes late, through the feedback URL's polls.
  for (int poll = 0; poll < 5 && answer.value("errorCode", "") == "10042"; ++poll) {
    answer = Answer(kScopeFeedbackUrl, R"({"yblsh":"S1"})");
  }
  ASSERT_EQ(answer.value("type", ""), "SUCCESS") << answer.dump();
  const nlohmann::json data = rtl::ParseJsonOrDiscarded(rtl::Base64Decode(answer.value("data", "")).value_or(""));
  const nlohmann::json values = data.value("/value"_json_pointer, nlohmann::json::object());
  const nlohmann::json entry = values.value(kPersonKey, nlohmann::json());
  ASSERT_TRUE(entry.is_object()) << data.dump();
  EXPECT_EQ(entry.value("cljgdm", ""), "0000000");
  int granted = 0;
  for (const nlohmann::json& type : entry.value("xzFwList", nlohmann::json::array())) {
    if (type.value("cljgdm", "") != "0000000") continue;
    ++granted;
    EXPECT_FALSE(type.value("sbjbjgDm", "").empty()) << type.dump();
    EXPECT_EQ(type.value("ksjfrq", "").size(), 8u) << type.dump();
  }
  EXPECT_GT(granted, 0) << data.dump();
}

// The window's scenario and the demo scenario it is laid on.
INSTANTIATE_TEST_SUITE_P(Scenarios, DemoWorldScopeAnswerTest, ::testing::Values("main_job.json", "demo.json"));

}  // namespace
}  // namespace m7gateway
