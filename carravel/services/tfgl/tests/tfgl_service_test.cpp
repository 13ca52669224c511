/*
 * Tests the refund service's operations against a scripted comm object. Three kinds of call occur:
 * a synchronous post that returns its result at once, a send that only yields a serial number, and
 * a fetch that asks for the answer under that number. The tests script a reply first, call the
 * operation, and then compare the recorded task, body and encoding, the result and the error text.
 * TaxML messages are compared with fixture files byte for byte, because they travel as Base64
 * inside the JSON body.
 */
#include "carravel/services/tfgl/tfgl_service.h"

#include <gtest/gtest.h>

#include <functional>

#include "carravel/services/tests/service_test_support.h"
#include "common/tests/interface_position.h"
#include "rtl/json_parse.h"

namespace {

using carravel::testing::GbkBody;
using carravel::testing::kCurrentDjxh;
using carravel::testing::ScriptedFetch;
using carravel::testing::ScriptedReply;
using carravel::testing::SentMessage;
using carravel::testing::TaxMlFixture;
using carravel::testing::TaxMlReplyData;
using common::http_post_result::kAnswered;
using common::http_post_result::kAnsweredLater;
using json = nlohmann::json;

class TfglServiceTest : public ::testing::Test {
protected:
  TfglServiceTest() { service_ = carravel::testing::CreateService<common::ITfglServiceIntf>(carravel::kTfglServiceImplClass); }

  carravel::testing::FakeNetComm& Comm() { return *fixture_.host.comm; }
  // Queues one reply for a synchronous post. The error text is filled in each time, so a test that
  // sees "传输失败" knows the operation refused the result itself and took the transport's text. The
  // code defaults to the text "null", which the successful posts below accept.
  void Answer(int32_t result, const std::string& data = "", const std::string& type = "SUCCESS",
              const std::string& code = "null", const std::string& message = "") {
    Comm().replies.push_back(
        ScriptedReply{.result = result, .type = type, .data = data, .code = code, .message = message, .error = "传输失败"});
  }
  // Converts from GBK. The operations that hand over UTF-8, synFbzlsc and synBcsbftfztxx, have
  // their bodies parsed directly instead.
  json PostedBody() { return GbkBody(Comm().posted.back().body); }

  carravel::testing::ServiceFixtureHost fixture_;
  rtl::ComPtr<common::ITfglServiceIntf> service_;
};

TEST_F(TfglServiceTest, OperationsSitAtTheirPositions) {
  using common::testing::PositionOf;
  // GetErrorMsg serves as a probe: if its position cannot be determined, the others cannot be
  // checked either and the test is skipped.
  if (PositionOf(&common::ITfglServiceIntf::GetErrorMsg) == common::testing::kNoPosition) GTEST_SKIP();
  // The numbers pin the order of the interface's methods. A method inserted before one of these
  // would shift it and fail the test.
  EXPECT_EQ(PositionOf(&common::ITfglServiceIntf::synSbfcxnsrrkxxjmrkzcrk), 3);
  EXPECT_EQ(PositionOf(&common::ITfglServiceIntf::synBcsbftfztxx), 6);
  EXPECT_EQ(PositionOf(&common::ITfglServiceIntf::getZgdjfyqcData), 24);
  EXPECT_EQ(PositionOf(&common::ITfglServiceIntf::synCxDztxxFk), 35);
}

// A send operation: its task, the body it hands over and in which bytes.
struct SendCase {
  const char* name;
  // Wraps the call in a lambda, so operations with different parameters fit one table and one
  // loop.
  std::function<bool(common::ITfglServiceIntf&, std::string&)> send;
  const char* taskId;
  json expectedBody;  // without "yblsh"
  // True for synCxDjyzgTfxx alone; the other sends in the table hand over GBK.
  bool utf8;
};

// Runs the sends through one set of checks. The rows also show how a request is placed:
// synCxZgdjfyqc merges its fields beside "djxh", while synCxSbjbjgJytfPzxxQq keeps it whole under
// "data". Only synSbfTfztCx takes the company number as an argument ("D1"); the others use the
// current company's.
TEST_F(TfglServiceTest, SendOperationsTaskBodyAndEncoding) {
  const json list = json::array({"单"});
  const json request = {{"a", "值"}};
  const SendCase cases[] = {
      {"synSbfTfztCx", [&](auto& s, auto& n) { return s.synSbfTfztCx("D1", list, list, n); }, "0195",
       {{"djxh", "D1"}, {"gzlList", list}, {"jblList", list}}, false},
      {"synZgsyktdjeCx", [&](auto& s, auto& n) { return s.synZgsyktdjeCx(list, list, n); }, "0266",
       {{"djxh", kCurrentDjxh}, {"mxList", list}, {"znjYdtlyuuidList", list}}, false},
      {"synSbfjflbCx", [&](auto& s, auto& n) { return s.synSbfjflbCx("凭证", list, n); }, "0268",
       {{"djxh", kCurrentDjxh}, {"yzpzxh", "凭证"}, {"hzmxxhList", list}}, false},
      {"query_10287_hyzt_request", [&](auto& s, auto& n) { return s.query_10287_hyzt_request(list, n); }, "0298",
       {{"djxh", kCurrentDjxh}, {"zsuuidList", list}}, false},
      {"synCxZgdjfyqc", [&](auto& s, auto& n) { return s.synCxZgdjfyqc(request, n); }, "0300",
       {{"djxh", kCurrentDjxh}, {"a", "值"}}, false},
      {"synCxSbjbjgJytfPzxxQq", [&](auto& s, auto& n) { return s.synCxSbjbjgJytfPzxxQq(request, n); }, "0302",
       {{"djxh", kCurrentDjxh}, {"data", request}}, false},
      {"synCxDjyzgTfxx", [&](auto& s, auto& n) { return s.synCxDjyzgTfxx(request, n); }, "0303",
       {{"djxh", kCurrentDjxh}, {"a", "值"}}, true},
      {"synDwtdfsqjlCx",
       [&](auto& s, auto& n) {
         // This operation picks its fields: "other" is dropped, and the absent "sqrqz" is sent as
         // an empty string.
         return s.synDwtdfsqjlCx({{"sqrqq", "2024-01-01"}, {"swjgDmLb", list}, {"other", 1}}, n);
       },
       "0318", {{"djxh", kCurrentDjxh}, {"sqrqq", "2024-01-01"}, {"sqrqz", ""}, {"swjgDmLb", list}}, false},
      {"synCxDztxx", [&](auto& s, auto& n) { return s.synCxDztxx(request, n); }, "0322",
       {{"djxh", kCurrentDjxh}, {"a", "值"}}, false},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the size check proves that this call sent exactly once.
    Comm().sent.clear();
    std::string serialNo;
    ASSERT_TRUE(c.send(*service_, serialNo));
    ASSERT_EQ(Comm().sent.size(), 1u);
    EXPECT_EQ(Comm().sent[0].taskId, c.taskId);
    const std::string& bytes = Comm().sent[0].body;
    json body = c.utf8 ? rtl::ParseJson(bytes) : GbkBody(bytes);
    EXPECT_EQ(body["yblsh"], serialNo);
    // The serial differs from call to call. It is compared with the returned one first, then
    // removed so that the rest can be compared as a whole.
    body.erase("yblsh");
    EXPECT_EQ(body, c.expectedBody);
    // Every body holds "值" or "单": their UTF-8 bytes are there only in a UTF-8 body.
    const bool utf8Bytes = bytes.find("值") != std::string::npos || bytes.find("单") != std::string::npos;
    // Parsing alone would not prove the encoding, so the raw bytes are searched too.
    EXPECT_EQ(utf8Bytes, c.utf8);
  }
  EXPECT_EQ(request, json({{"a", "值"}}));  // the copies leave the caller's object alone
}

// A refused send still returns the serial it made, and the transport's text reaches the caller
// unchanged.
TEST_F(TfglServiceTest, RefusedSendKeepsSerialAndTransportText) {
  Comm().sendAccepted = false;
  Comm().sendError = "[19008]登录失效";
  std::string serialNo;
  EXPECT_FALSE(service_->synSbfTfztCx("D1", json::array(), json::array(), serialNo));
  EXPECT_FALSE(serialNo.empty());
  EXPECT_EQ(service_->GetErrorMsg(), "[19008]登录失效");
}

TEST_F(TfglServiceTest, JsonFetchAnswersNotYetAndUnreadable) {
  // The three replies are used in order, one per fetch: not ready (1), readable JSON (0) and text
  // that is no JSON (-1).
  Comm().fetchReplies = {ScriptedFetch{.result = 1, .error = "[10042]处理中"}, ScriptedFetch{.data = "[{\"a\":1}]"},
                         ScriptedFetch{.data = "no json"}};
  json result;
  EXPECT_EQ(service_->synSbfTfztCxFk("S1", result), 1);
  EXPECT_EQ(service_->GetErrorMsg(), "[10042]处理中");
  EXPECT_EQ(service_->synSbfTfztCxFk("S1", result), 0);
  EXPECT_EQ(result, rtl::ParseJson("[{\"a\":1}]"));
  EXPECT_EQ(service_->synSbfTfztCxFk("S1", result), -1);
  EXPECT_EQ(Comm().fetched.back().taskId, "0195");
  EXPECT_EQ(Comm().fetched.back().serialNo, "S1");
  ASSERT_FALSE(fixture_.host.Errors().empty());
  // rfind with position 0 tests for a prefix only, so the parser's own detail after it may vary.
  EXPECT_EQ(fixture_.host.Errors().back().rfind("[TTfglServiceImpl.synSbfTfztCxFk]异常：返回报文不是JSON", 0), 0u);
}

TEST_F(TfglServiceTest, SynchronousJsonOperations) {
  Answer(kAnsweredLater, "{\"x\":\"1\"}");
  json result;
  // The argument travels as "swjgDm", and the service adds the current company and a serial, the
  // same one the transport gets.
  EXPECT_TRUE(service_->synFbzlpzxxCx("144", result));
  EXPECT_EQ(result, json({{"x", "1"}}));
  EXPECT_EQ(Comm().posted.back().taskId, "0282");
  json body = PostedBody();
  EXPECT_EQ(body["swjgDm"], "144");
  EXPECT_EQ(body["djxh"], kCurrentDjxh);
  EXPECT_EQ(body["yblsh"], Comm().posted.back().serialNo);

  Answer(kAnswered);  // a task with automatic response must bring its late answer
  EXPECT_FALSE(service_->synTfsqlyCx(result, "d"));
  EXPECT_EQ(service_->GetErrorMsg(), "传输失败");
  EXPECT_EQ(PostedBody()["data"], "d");

  // An exception from the transport does not reach the caller. The operation returns false and
  // logs the text under its own name.
  Comm().raiseOnPost = "断开";
  EXPECT_FALSE(service_->synFbzlpzxxCx("144", result));
  EXPECT_EQ(fixture_.host.Errors().back(), "[TTfglServiceImpl.synFbzlpzxxCx]异常断开");
}

TEST_F(TfglServiceTest, RefundPrerequisites) {
  // Unlike the operations above, this one expects kAnswered, the immediate result.
  Answer(kAnswered, "{\"k\":\"v\"}");
  json result;
  EXPECT_TRUE(service_->synTfbyxxCx("D2", result, nullptr, 0));
  EXPECT_EQ(result["k"], "v");
  EXPECT_EQ(PostedBody()["djxh"], "D2");
  // "[1]" is valid JSON but not an object, so the operation refuses it with a message of its own.
  Answer(kAnswered, "[1]");
  EXPECT_FALSE(service_->synTfbyxxCx("D2", result, nullptr, 0));
  EXPECT_EQ(service_->GetErrorMsg(), "退费必要信息获取失败");
  // A reply of type ERROR is reported from its code and message, not with the operation's own
  // text.
  Answer(kAnswered, "", "ERROR", "E1", "无权");
  EXPECT_FALSE(service_->synTfbyxxCx("D2", result, nullptr, 0));
  EXPECT_EQ(service_->GetErrorMsg(), "[E1]无权");
}

// The type SUCCESS is not enough here: the code 10042 still refuses the reply. Once the code is
// empty, the type passes even in lower case.
TEST_F(TfglServiceTest, PreparedResultTakesTheGivenSerialAndNeedsAnEmptyCode) {
  Answer(kAnswered, "{}", "SUCCESS", "10042", "稍后");
  json result;
  EXPECT_FALSE(service_->getZgdjfyqcData("S9", result));
  EXPECT_EQ(service_->GetErrorMsg(), "[10042]稍后");
  // The body holds nothing but the caller's serial. A newly made one would not refer to the result
  // prepared under "S9".
  EXPECT_EQ(PostedBody(), json({{"yblsh", "S9"}}));
  EXPECT_EQ(Comm().posted.back().taskId, "0301");
  Answer(kAnswered, "{\"a\":\"b\"}", "success", "");
  EXPECT_TRUE(service_->getZgdjfyqcData("S9", result));
  EXPECT_EQ(result["a"], "b");
}

TEST_F(TfglServiceTest, AttachmentUploadGainsSerialAndNeedsTrue) {
  json request = {{"fbzl", "内容"}};
  Answer(kAnsweredLater, "TRUE");
  EXPECT_TRUE(service_->synFbzlsc(request));
  // The serial is written into the caller's own object, which is why request is not const. The
  // next check relies on it, comparing the posted body with the changed request.
  EXPECT_EQ(request["yblsh"], Comm().posted.back().serialNo);
  EXPECT_EQ(rtl::ParseJson(Comm().posted.back().body), request);  // UTF-8, no "djxh"
  // Cleared so that the checks in the loop show that these refusals set no text.
  service_->SetErrorMsg("");
  // The post itself succeeds in both rounds; only the data decides. "false" and an empty text both
  // make the upload fail, whereas "TRUE" above was accepted.
  for (const char* data : {"false", ""}) {
    Answer(kAnsweredLater, data);
    EXPECT_FALSE(service_->synFbzlsc(request));
    EXPECT_EQ(service_->GetErrorMsg(), "");
  }
}

TEST_F(TfglServiceTest, ApplicationMessageBodyAndReply) {
  // Holds the text "null" and the markup characters < and > on purpose; the fixture file fixes how
  // both appear in the message.
  const json jbxx = {{"nsrmc", "null"}, {"djxh", kCurrentDjxh}, {"sqly", "多缴<退>"}, {"jfrlxDm", "01"}, {"sqtdse", "12.5"}};
  const json mxList = json::array({{{"zszmDm", "null"}, {"zsxmDm", "10201"}, {"pzhm", "NULL"}, {"fe", 300},
                                    {"tdsfuuid", "null"}}});
  // Its fields go into the body beside the message. "nsrmc" is in jbxx as well, and the body takes
  // "单位" from here, while "jfrlxDm" is missing here and comes from jbxx as "01".
  const json extra = {{"sfzgltf", "N"}, {"nsrmc", "单位"}, {"zgswksDm", "K1"}};
  const json attachments = json::array({{{"id", "1"}}});
  Answer(kAnsweredLater,
         TaxMlReplyData("<taxML><lcslid>L1</lcslid><hdslid>H1</hdslid><isProce>2</isProce><czbz>9</czbz></taxML>"));
  // isProce and czbz start with values that differ from the reply's, so the last check proves they
  // were overwritten.
  std::string lcslid, hdslid, isProce = "1", czbz = "0";
  ASSERT_TRUE(service_->synBcsbftfztxx(jbxx, mxList, extra, attachments, "D5", lcslid, hdslid, isProce, czbz, nullptr, 0));
  EXPECT_EQ(Comm().posted.back().taskId, "0193");
  const json body = rtl::ParseJson(Comm().posted.back().body);  // UTF-8
  EXPECT_EQ(SentMessage(body), TaxMlFixture("HXZGZS10301Request.xml"));
  // "data" and "yblsh" are copied from the body itself: the message was compared above and the
  // serial is new for each call. "djxh" must be the argument "D5", not the number in jbxx. Fields
  // found in neither object are still sent, as empty strings.
  json expected = {{"djxh", "D5"}, {"data", body["data"]}, {"yblsh", body["yblsh"]}, {"sfzgltf", "N"}, {"tflx", ""},
                   {"ttsjlxDm", ""}, {"jflx", ""}, {"qxswjgDm", ""}, {"nsrsbh", ""}, {"nsrmc", "单位"}, {"xzqhDm", ""},
                   {"skssswjgDm", ""}, {"jfrlxDm", "01"}, {"zgswksDm", "K1"}, {"fbzlxxList", attachments}};
  EXPECT_EQ(body, expected);
  EXPECT_EQ(std::vector<std::string>({lcslid, hdslid, isProce, czbz}), std::vector<std::string>({"L1", "H1", "2", "9"}));
}

TEST_F(TfglServiceTest, ApplicationReplyEdges) {
  std::string lcslid = "old", hdslid = "h", isProce = "1", czbz = "0";
  // "sfzgltf" "y": only lcslid changes, from "qdywshlsh".
  Answer(kAnsweredLater, TaxMlReplyData("<taxML><qdywshlsh>Q1</qdywshlsh><lcslid>L</lcslid></taxML>"));
  // The starting values "h", "1" and "0" make it visible that the other three outputs stay
  // untouched. The "L" in the reply's lcslid is ignored in this mode.
  ASSERT_TRUE(service_->synBcsbftfztxx(json::object(), json::array(), {{"sfzgltf", "y"}}, json::array(), "D", lcslid,
                                       hdslid, isProce, czbz, nullptr, 0));
  EXPECT_EQ(std::vector<std::string>({lcslid, hdslid, isProce, czbz}), std::vector<std::string>({"Q1", "h", "1", "0"}));
  const std::string message = SentMessage(rtl::ParseJson(Comm().posted.back().body));
  // With no detail records the grid element is still written, opened and closed on lines of their
  // own.
  EXPECT_NE(message.find("<sbftfmxGrid>\r\n</sbftfmxGrid>\r\n"), std::string::npos);
  // A reply without "lcslid" leaves it empty.
  Answer(kAnsweredLater, TaxMlReplyData("<taxML><code>1</code></taxML>"));
  // lcslid still holds "Q1" from the call before, so the empty result shows that it was cleared.
  // The code 1 in the reply does not make the operation fail.
  EXPECT_TRUE(service_->synBcsbftfztxx(json::object(), json::array(), json::object(), json::array(), "D", lcslid,
                                       hdslid, isProce, czbz, nullptr, 0));
  EXPECT_EQ(lcslid, "");
  // A reply that is no XML fails under the reading tag.
  Answer(kAnsweredLater, TaxMlReplyData("<taxML>"));
  // The data decodes from Base64, but the root element is never closed, so the failure comes from
  // the XML reader.
  EXPECT_FALSE(service_->synBcsbftfztxx(json::object(), json::array(), json::object(), json::array(), "D", lcslid,
                                        hdslid, isProce, czbz, nullptr, 0));
  EXPECT_EQ(fixture_.host.Errors().back().rfind("[TTfglServiceImpl.synBcsbftfztxx.parseResponse]异常：", 0), 0u);
}

// Covers one query in both forms: the synchronous operation, then the pair of request and
// response.
TEST_F(TfglServiceTest, PaymentRecordsMessageAndReply) {
  Answer(kAnsweredLater, TaxMlReplyData(TaxMlFixture("PaymentRecordsReply.xml")));
  json result;
  ASSERT_TRUE(service_->synSbfcxnsrrkxxjmrkzcrk(kCurrentDjxh, "1", "2", "2024-01-01", "2024-01-31", "单号", "3", "44030",
                                               "4", result, nullptr, 0, "K"));
  const json body = GbkBody(Comm().posted.back().body);
  EXPECT_EQ(SentMessage(body), TaxMlFixture("SBFZSZS10287Request.xml"));  // GBK bytes
  // The last argument is sent as "zgswksDm". The request below gives none, and its body lacks the
  // key altogether instead of holding an empty one.
  EXPECT_EQ(body["zgswksDm"], "K");
  EXPECT_EQ(result, rtl::ParseJson(R"([{"yzpzxh":"Y1","sjje":"10.00"},{"yzpzxh":"Y2"}])"));

  std::string serialNo;
  ASSERT_TRUE(service_->SBFZS_ZS_10287_Request("D", "", "", "", "", "", "", "", "", serialNo));
  const json sent = GbkBody(Comm().sent.back().body);
  EXPECT_EQ(Comm().sent.back().taskId, "0192");
  // The office argument was empty, and the message carries "%" in its place.
  EXPECT_NE(SentMessage(sent).find("\r\n<skssswjg>%</skssswjg>\r\n"), std::string::npos);
  EXPECT_FALSE(sent.contains("zgswksDm"));

  Comm().fetchReplies = {ScriptedFetch{.data = TaxMlReplyData("<taxML><code>00000</code></taxML>")}};
  EXPECT_EQ(service_->SBFZS_ZS_10287_Response(serialNo, result), 0);
  // result still holds the two records from the synchronous call. A reply without a list must
  // replace them with an empty array, and that counts as success.
  EXPECT_EQ(result, json::array());
}

TEST_F(TfglServiceTest, FeeBasisMessageCodeAndNestedLists) {
  std::string serialNo;
  // "rycbtslb" is a number while its neighbours are strings, so the fixture also covers writing a
  // number as element text.
  const json request = {{"sxny", "202403"},
                        {"xzInfoList", json::array({{{"sbjbjgDm", "A1"}, {"jfrlxDm", "01"}, {"zsxmDm", "10201"},
                                                     {"zspmDm", "P"}, {"dwtslb", "单位"}, {"rycbtslb", 2}}})}};
  ASSERT_TRUE(service_->SBFGL_SB_00130_Request(request, serialNo));
  const json body = GbkBody(Comm().sent.back().body);
  EXPECT_EQ(body["djxh"], kCurrentDjxh);
  EXPECT_EQ(SentMessage(body), TaxMlFixture("SbfXzjfjsQrfsRequest.xml"));

  // One reply per fetch, in this order: a full one, one with a failing code, and one with no code
  // at all.
  Comm().fetchReplies = {
      ScriptedFetch{.data = TaxMlReplyData(TaxMlFixture("FeeBasisReply.xml"))},
      ScriptedFetch{.data = TaxMlReplyData("<taxML><code>10001</code><message>未确认</message></taxML>")},
      ScriptedFetch{.data = TaxMlReplyData("<taxML/>")}};
  json result;
  // Both nested lists are read as arrays; the empty gdfeInfoList gives [], not the empty string
  // that an empty plain element such as bz gives.
  ASSERT_EQ(service_->SBFGL_SB_00130_Response(serialNo, result), 0);
  // The comment before the record is a child of the list as well: an empty object.
  EXPECT_EQ(result,
            rtl::ParseJson(R"([{},{"zsxmDm":"10201","dcInfoList":[{"sl":"1"},{"sl":"2","bz":""}],"gdfeInfoList":[]}])"));
  EXPECT_EQ(service_->SBFGL_SB_00130_Response(serialNo, result), -1);
  EXPECT_EQ(service_->GetErrorMsg(), "【10001】未确认");
  // A missing code counts as a failure here, with an error text that has neither code nor message.
  EXPECT_EQ(service_->SBFGL_SB_00130_Response(serialNo, result), -1);
  EXPECT_EQ(service_->GetErrorMsg(), "【】");
}

TEST_F(TfglServiceTest, LateFeeMessageAndReply) {
  std::string serialNo;
  const json items = json::array({{{"id", 7}, {"yzpzxh", "Y1"}, {"yzmxxh", "M1"}, {"dzsphm", "P1"}, {"tdfje", "8.5"}}});
  ASSERT_TRUE(service_->synCxzgdjznjxx(items, "D9", serialNo));
  EXPECT_EQ(Comm().sent.back().taskId, "0321");
  EXPECT_EQ(SentMessage(GbkBody(Comm().sent.back().body)), TaxMlFixture("SBFZSZS10418Request.xml"));
  // With no items the detail element is left out entirely, unlike the empty grid that
  // synBcsbftfztxx still writes.
  ASSERT_TRUE(service_->synCxzgdjznjxx(json::array(), "D9", serialNo));
  EXPECT_EQ(SentMessage(GbkBody(Comm().sent.back().body)).find("ZSSBFZGDJXX"), std::string::npos);

  // The first reply has no code and is accepted all the same, where SBFGL_SB_00130_Response would
  // refuse it. The second is not Base64, so decoding fails before any XML is read, and the error
  // is logged under the parse tag.
  Comm().fetchReplies = {ScriptedFetch{.data = TaxMlReplyData("<taxML><znjspxxGrid><r><a>1</a></r></znjspxxGrid></taxML>")},
                         ScriptedFetch{.data = "%%%"}};
  json result;
  EXPECT_EQ(service_->synCxzgdjznjxxFk(serialNo, result), 0);
  EXPECT_EQ(result, rtl::ParseJson(R"([{"a":"1"}])"));
  EXPECT_EQ(service_->synCxzgdjznjxxFk(serialNo, result), -1);
  EXPECT_EQ(fixture_.host.Errors().back().rfind("[TTfglServiceImpl.synCxzgdjznjxxFk.parse]异常：", 0), 0u);
}

}  // namespace
