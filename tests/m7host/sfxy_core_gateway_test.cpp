// The tripartite agreements on the core back end end to end, beyond the listing, save and check that the
// payment programme runs: a new number, an update, a void and revocations, each under its operation kind
// on the one generic task, answered on its follow-up on the virtual clock. The regional option reads a
// small "y", which picks the core back end as "Y" does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/sfxy_service_intf.h"
#include "common/service_accessors.h"
#include "demo_company.h"
#include "gateway/gateway_script.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "sfxy_gateway_suite.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

using m7test::demo::kDjxh;
constexpr char kTask[] = "dkdj/sfxy/hxzgsfxyqq";
constexpr char kRoot[] = R"(<?xml version="1.0" encoding="UTF-8"?><taxML xsi:type=")";

class SfxyCoreGatewayTest : public m7test::SfxyGatewaySuite {
protected:
  static void SetUpTestSuite() {
    StartSfxyHost(M7_SOURCE_DIR "/resources/scenarios/demo.json", {{"EnableHxzgSfxy", "y"}});
  }

  // The operation kinds of this test's posts to the generic task, in order.
  std::vector<std::string> SentKinds() const {
    std::vector<std::string> kinds;
    for (size_t i = 0; i < PostsTo(kTask).size(); ++i) kinds.push_back(BodyTo(kTask, i).value("czlx", ""));
    return kinds;
  }
};

// A revocation's answer on the generic task's follow-up.
gateway::ScriptStep RevokeAnswer(const std::string& recode, const std::string& message) {
  gateway::ScriptStep step;
  step.when = {{"czlx", "7"}};
  step.feedbackPath = std::string(kTask) + "fk";
  step.answer.data = json(rtl::Base64Encode(R"(<?xml version="1.0" encoding="UTF-8"?><taxML><code>00000</code>)"
                                                "<recode>" + recode + "</recode><returnmessage>" + message +
                                                "</returnmessage></taxML>"))
                         .dump();
  return step;
}

TEST_F(SfxyCoreGatewayTest, ANumberAnUpdateAndAVoidGoOutUnderTheirOperationKinds) {
  rtl::ComPtr<common::ISfxyServiceIntf> agreements = common::GetISfxyServiceIntf();
  std::string sfxyh, message;
  ASSERT_TRUE(agreements->synProduceSfxy(kDjxh, "14403050000", sfxyh, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(sfxyh, "3244030000003");
  json agreement = m7test::SfxyTestAgreement(kDjxh, "14403050000");
  agreement["sfxydjuuid"] = "XYUUID0003";
  ASSERT_TRUE(agreements->synUpdateSfxyxx(kDjxh, agreement, message, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(message, "操作成功");
  ASSERT_TRUE(agreements->synDeleteSfxy(kDjxh, "14403050001", "XYUUID0003", message, nullptr, 0))
      << agreements->GetErrorMsg();
  EXPECT_EQ(message, "操作成功");

  ASSERT_EQ(SentKinds(), (std::vector<std::string>{"2", "4", "5"}));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(MemberNames(BodyTo(kTask, i)), (std::vector<std::string>{"yblsh", "djxh", "data", "czlx"}));
    EXPECT_EQ(BodyTo(kTask, i).value("djxh", ""), kDjxh);
  }
  EXPECT_EQ(PostsTo(std::string(kTask) + "fk").size(), 3u);
  // The number and the void: declaration, root tag and elements on one line.
  const struct {
    size_t post;
    const char* messageType;
    const char* schemaFile;
    const char* elements;
  } oneLine[] = {{0, "HXZGZS00038Request", "TaxMLBw_HXZG_ZS_00038_Request_V1.0.xsd",
                  "<skssswjgDm>14403050000</skssswjgDm></taxML>"},
                 {2, "HXZGZS00040Request", "TaxMLBw_HXZG_ZS_00040_Request_V1.0.xsd",
                  "<zfrDm>14403050001</zfrDm><sfxydjuuid>XYUUID0003</sfxydjuuid></taxML>"}};
  for (const auto& c : oneLine) {
    SCOPED_TRACE(c.messageType);
    const std::string message = m7test::SentData(BodyTo(kTask, c.post));
    EXPECT_EQ(message.rfind(kRoot + std::string(c.messageType) + R"(" )", 0), 0u) << message;
    EXPECT_NE(message.find(std::string(" ") + c.schemaFile + "\""), std::string::npos) << message;
    EXPECT_EQ(message.substr(message.find("\">") + 2), c.elements) << message;
  }
  m7test::ExpectAgreementMessage(BodyTo(kTask, 1), "HXZGZS00193Request", "TaxMLBw_HXZG_ZS_00193_Request_V1.0.xsd",
                                 agreement);
  EXPECT_TRUE(PostsTo("dkdj/sfxy/sfxyhsc").empty());
  EXPECT_TRUE(PostsTo("dkdj/sfxy/sfxygx").empty());
  EXPECT_TRUE(PostsTo("dkdj/sfxy/sfxyzf").empty());
  ExpectNotLogged({agreement.value("jkzh", ""), agreement.value("jkzhmc", "")});
}

// "FBD" is a revoked agreement with the bank's text; another code is answered True too, its text the
// code-message service's for the generic task.
TEST_F(SfxyCoreGatewayTest, ARevocationRefusedComesWithTheCodeMessagesText) {
  host_->Gateway().Script(kTask, {RevokeAnswer("FBD", "撤销成功"), RevokeAnswer("FBE", "协议状态不允许撤销")});
  rtl::ComPtr<common::ISfxyServiceIntf> agreements = common::GetISfxyServiceIntf();
  json agreement = m7test::SfxyTestAgreement(kDjxh, "14403050000");
  agreement["sfxydjuuid"] = "XYUUID0001";
  std::string recode, message;
  ASSERT_TRUE(agreements->synRevokeSfxy(kDjxh, agreement, recode, message, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(recode, "FBD");
  EXPECT_EQ(message, "撤销成功");
  EXPECT_TRUE(PostsTo("dkdj/xtgl/cwxxzh").empty());

  ASSERT_TRUE(agreements->synRevokeSfxy(kDjxh, agreement, recode, message, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(recode, "FBE");
  EXPECT_EQ(message, "该单位尚未在本地区办理社会保险登记，请先办理登记后再申报。");  // the scenario's code text
  const auto asked = PostsTo("dkdj/xtgl/cwxxzh");
  ASSERT_EQ(asked.size(), 1u);
  const json question = rtl::ParseJson(rtl::GbkToUtf8(asked[0].plainBody));
  EXPECT_EQ(question.value("code", ""), "FBE");
  EXPECT_EQ(question.value("module", ""), kTask);

  ASSERT_EQ(SentKinds(), (std::vector<std::string>{"7", "7"}));
  for (size_t i = 0; i < 2; ++i) {
    m7test::ExpectAgreementMessage(BodyTo(kTask, i), "HXZGZS00042Request", "TaxMLBw_HXZG_ZS_00042_Request_V1.0.xsd",
                                   agreement);
  }
  EXPECT_TRUE(PostsTo("dkdj/sfxy/sfxychx").empty());
}

}  // namespace
