/*
 * Tests the service that sends a request to the platform and later fetches the answer under a key.
 * The fixture creates a service per test on a host with a current company, and the tests script
 * the comm object's replies and read back what it was given. An answer is nested: Base64 around
 * TaxML, whose body holds JSON in a CDATA section. A fetch can therefore fail at the transport,
 * the TaxML code, the JSON, the success flag, the key or the record's own code.
 */
#include "carravel/services/zcpt_service.h"

#include <gtest/gtest.h>

#include "carravel/services/tests/service_test_support.h"

namespace {

using carravel::testing::GbkBody;
using carravel::testing::kCurrentDjxh;
using carravel::testing::ScriptedFetch;
using carravel::testing::SentMessage;
using carravel::testing::TaxMlFixture;
using carravel::testing::TaxMlReplyData;
using json = nlohmann::json;

class ZcptServiceTest : public ::testing::Test {
protected:
  ZcptServiceTest() {
    service_ = carravel::testing::CreateService<common::IZcptServiceIntf>(carravel::kZcptServiceImplClass);
  }
  carravel::testing::FakeNetComm& Comm() { return *fixture_.host.comm; }
  // The platform's answer with the body JSON text.
  static ScriptedFetch Answer(const std::string& body, const std::string& code = "00000") {
    // The message text is the same in each answer, so it shows up as the error only when the TaxML
    // code is the reason for refusal.
    return ScriptedFetch{.data = TaxMlReplyData("<taxML><code>" + code + "</code><message>拒绝</message><body><![CDATA[" +
                                                body + "]]></body></taxML>")};
  }

  carravel::testing::ServiceFixtureHost fixture_;
  rtl::ComPtr<common::IZcptServiceIntf> service_;
};

TEST_F(ZcptServiceTest, RequestEnvelopeInGbkWithTheCdataLinesAsQuoted) {
  std::string serialNo;
  // The second value contains "]]>", which would end a CDATA section early. The fixture file fixes
  // the exact bytes expected for it.
  ASSERT_TRUE(service_->synInvokeZcpt({{"jkid", "监控"}, {"txt", "a]]>b"}}, serialNo));
  ASSERT_EQ(Comm().sent.size(), 1u);
  EXPECT_EQ(Comm().sent[0].taskId, "0233");
  const json body = GbkBody(Comm().sent[0].body);
  EXPECT_EQ(body["yblsh"], serialNo);
  EXPECT_EQ(body["djxh"], kCurrentDjxh);
  EXPECT_EQ(SentMessage(body), TaxMlFixture("ZcptJkzfRequest.xml"));
}

TEST_F(ZcptServiceTest, AnswerUnderTheKeyAndItsRefusals) {
  struct Case {
    const char* name;
    ScriptedFetch reply;
    const char* key;
    bool check;
    int32_t answer;
    const char* error;  // "" when answered
  };
  // The key is a path: "a.b" walks from value through a to b. With check set, a cljgdm of "9"
  // refuses the record and sbyy becomes the error, while "0000000" passes; without check the same
  // "9" is ignored.
  const Case cases[] = {
      {"success TRUE counts", Answer(R"({"success":"TRUE","value":{"k":{"cljgdm":"0000000","n":1}}})"), "k", true, 0, ""},
      {"a path inside value", Answer(R"({"success":true,"value":{"a":{"b":{"x":"1"}}}})"), "a.b", false, 0, ""},
      {"unchecked ignores cljgdm", Answer(R"({"success":"true","value":{"k":{"cljgdm":"9"}}})"), "k", false, 0, ""},
      {"checked cljgdm", Answer(R"({"success":"true","value":{"k":{"cljgdm":"9","sbyy":"工资偏低"}}})"), "k", true, -1,
       "工资偏低"},
      {"missing key", Answer(R"({"success":"true","value":{}})"), "k", false, -1, "返回报文缺少k字段"},
      {"not success", Answer(R"({"success":"false","message":"平台忙"})"), "k", false, -1, "平台忙"},
      {"taxml code", Answer("{}", "10001"), "k", false, -1, "拒绝"},
      {"body no json", Answer("oops"), "k", false, -1, "返回报文不是JSON：JSON parse error 101 at byte 1"},
      {"not yet", ScriptedFetch{.result = 1, .error = "[10042]处理中"}, "k", false, 1, "[10042]处理中"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before each case, since the answered cases expect an empty text and would otherwise
    // see the error of an earlier case.
    service_->SetErrorMsg("");
    // Assigning replaces the whole queue, so no reply from an earlier case is left over.
    Comm().fetchReplies = {c.reply};
    json result;
    EXPECT_EQ(service_->synInvokeZcptFk("S1", c.key, result, c.check), c.answer);
    EXPECT_EQ(service_->GetErrorMsg(), c.error);
    EXPECT_EQ(Comm().fetched.back().taskId, "0233");
  }
  Comm().fetchReplies = {Answer(R"({"success":"true","value":{"k":{"cljgdm":"9","sbyy":"x"}}})")};
  json result;
  EXPECT_EQ(service_->synInvokeZcptFk("S1", "k", result, true), -1);
  EXPECT_EQ(result, json({{"cljgdm", "9"}, {"sbyy", "x"}}));  // the found object even when refused
  Comm().fetchReplies = {Answer("oops")};
  service_->synInvokeZcptFk("S1", "k", result, false);
  // Unreadable JSON is also logged, under a tag that names the parsing step.
  EXPECT_EQ(fixture_.host.Errors().back(), "[TZcptServiceImpl.synInvokeZcptFk.ParseResponse]异常：返回报文不是JSON：JSON parse error 101 at byte 1");
}

}  // namespace
