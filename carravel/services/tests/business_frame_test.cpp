/*
 * Checks what the business services build on: writing a TaxML message, reading a TaxML or JSON
 * reply, and the two ways to call a business task. The message and reply tests work on literal
 * strings. The call tests script an answer on the host's comm object, run the call and then
 * inspect what that object recorded, so an answer has to be scripted before the call that uses it.
 * A synchronous call is over in one step, while a send yields a serial number that the later fetch
 * passes on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/services/reply_reading.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/system/tax_ml.h"
#include "carravel/system/tests/config_fixture.h"
#include "carravel/transport/business_call.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/json_parse.h"

namespace {

using carravel::testing::ScriptedFetch;
using carravel::testing::ScriptedReply;
using carravel::testing::ServiceHost;
using common::http_post_result::kAnswered;
using common::http_post_result::kAnsweredLater;

// TaxMlReply takes Base64, not XML text, so literal XML is coded here before it is handed over.
std::string Reply(const std::string& xml) { return rtl::Base64Encode(xml); }

TEST(TaxMlMessageTest, WritesLinesWithCrLfAndEscapesValues) {
  carravel::TaxMlMessage message({.type = "T1Request", .schemaFile = "S.xsd"});
  message.Element("a", "x<&y");
  message.Close();
  EXPECT_EQ(message.Text(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<taxML xsi:type=\"T1Request\" xmlbh=\"String\" bbh=\"String\" xmlmc=\"String\" "
            "xsi:schemaLocation=\"http://www.chinatax.gov.cn/dataspec/ S.xsd\" "
            "xmlns=\"http://www.chinatax.gov.cn/dataspec/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
            "<a>x&lt;&amp;y</a>\r\n</taxML>\r\n");
  // Text(false) leaves out the CRLF after the closing tag. "</taxML>" is 8 characters long, so the
  // last 8 must be exactly that tag.
  EXPECT_EQ(message.Text(false).substr(message.Text(false).size() - 8), "</taxML>");
}

// Each option changes one detail of the opening: bbh comes before xmlbh, the three "String" values
// become empty, and the blank between namespace and schema file goes. The declaration and the root
// tag share a line, but a CRLF still follows the root tag.
TEST(TaxMlMessageTest, DeviatingOpenings) {
  auto message = carravel::TaxMlMessage::OneLineOpening(
      {.type = "T", .schemaFile = "S.xsd", .xmlbhFirst = false, .numbersEmpty = true, .blankBeforeFile = false});
  EXPECT_EQ(message.Text(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML xsi:type=\"T\" bbh=\"\" xmlbh=\"\" xmlmc=\"\" "
            "xsi:schemaLocation=\"http://www.chinatax.gov.cn/dataspec/S.xsd\" "
            "xmlns=\"http://www.chinatax.gov.cn/dataspec/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n");
}

TEST(TaxMlMessageTest, LocalDataIsGbkAndRefusesWhatGbkCannotHold) {
  carravel::TaxMlMessage message({.type = "T", .schemaFile = "S"});
  message.Element("nsrmc", "单位");
  EXPECT_EQ(rtl::Base64Decode(message.LocalData()).value_or(""), rtl::Utf8ToGbk(message.Text()));
  // The character lies outside GBK. LocalData has to throw here, since a silent substitute would
  // send altered data.
  message.Element("x", "\xF0\x9F\x98\x80");  // an emoji
  EXPECT_THROW(message.LocalData(), rtl::Exception);
}

TEST(ReplyReadingTest, RecordListsNestedListsCommentsAndMissingElements) {
  // Every child of a list is a record, a comment too (an empty one); a record's own comments are skipped.
  carravel::TaxMlReply reply(Reply(
      "<taxML><code><!-- z -->00000</code><list><!-- x --><r><a>1</a><!-- c --><n><i><k>v</k></i><!-- y -->"
      "<i><k>w</k></i></n></r><r><a>2</a><b/></r></list></taxML>"));
  // The second argument names the children to read as nested lists. "n" therefore becomes an
  // array, and the comment between its two items yields {} there too, while the empty <b/> becomes
  // "".
  EXPECT_EQ(carravel::RecordsToJson(reply.Node("list"), {"n"}),
            rtl::ParseJson(R"([{},{"a":"1","n":[{"k":"v"},{},{"k":"w"}]},{"a":"2","b":""}])"));
  EXPECT_EQ(carravel::RecordsToJson(reply.Node("missing")), nlohmann::json::array());
  EXPECT_EQ(carravel::ReplyText(reply, "missing"), "");
  // An empty text means no failure. The comment ahead of 00000 inside <code> must not hide the
  // code.
  EXPECT_EQ(carravel::TaxMlCodeFailure(reply), "");
}

TEST(ReplyReadingTest, CodeFailureAndUnreadableData) {
  EXPECT_EQ(carravel::TaxMlCodeFailure(carravel::TaxMlReply(Reply("<t><code>10001</code><message>M</message></t>"))),
            "【10001】M");
  // Without a <code> the reply counts as failed, and both parts of the text stay empty.
  EXPECT_EQ(carravel::TaxMlCodeFailure(carravel::TaxMlReply(Reply("<t/>"))), "【】");
  EXPECT_THROW(carravel::TaxMlReply("not base64!"), rtl::Exception);
  try {
    // The closing brace is missing, so parsing fails. The exception text must not quote the data,
    // because such texts can end up in a log.
    carravel::ParseJsonData("{\"secret\":12345");
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
  }
}

// host_ refers to one shared instance, so the tests look at back(), the newest record, and do not
// count on empty lists.
class BusinessCallTest : public ::testing::Test {
protected:
  carravel::testing::ConfigFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
};

TEST_F(BusinessCallTest, SyncCallSetsSerialAndCodingAndAcceptsItsResult) {
  const nlohmann::json body = {{"djxh", "1"}, {"nsrmc", "单位"}};
  // kAnsweredLater is what PostSync accepts when the call names no expected result.
  host_.comm->replies.push_back(ScriptedReply{.result = kAnsweredLater, .data = "D"});
  std::string failure;
  auto request = carravel::PostSync({.taskId = "0193", .body = carravel::RequestBody::Sorted(body)}, failure);
  ASSERT_NE(request, nullptr);
  const auto& posted = host_.comm->posted.back();
  EXPECT_EQ(posted.taskId, "0193");
  // The body is handed over in GBK, so it is converted before parsing. The serial inside it has to
  // equal the one given to the transport.
  const auto sent = rtl::ParseJson(rtl::GbkToUtf8(posted.body));
  EXPECT_EQ(sent["yblsh"], posted.serialNo);
  EXPECT_FALSE(posted.serialNo.empty());
  EXPECT_EQ(sent["nsrmc"], "单位");

  // The same call now gets kAnswered, which it does not expect: it returns null and passes on the
  // transport's error text.
  host_.comm->replies.push_back(ScriptedReply{.result = kAnswered, .error = "未到"});
  EXPECT_EQ(carravel::PostSync({.taskId = "0193", .body = carravel::RequestBody::Sorted(body)}, failure), nullptr);
  EXPECT_EQ(failure, "未到");

  // Here the result is the expected one, but the type ERROR still refuses the answer. The failure
  // text is then built from code and message.
  host_.comm->replies.push_back(ScriptedReply{.result = kAnswered, .type = "ERROR", .code = "9", .message = "拒绝"});
  EXPECT_EQ(carravel::PostSync({.taskId = "0194", .body = carravel::RequestBody::Sorted(body), .expected = kAnswered},
                               failure),
            nullptr);
  EXPECT_EQ(failure, "[9]拒绝");
}

TEST_F(BusinessCallTest, SendAndFetchPair) {
  host_.comm->sendAccepted = false;
  host_.comm->sendError = "拒收";
  std::string serial, failure;
  EXPECT_FALSE(carravel::SendLater("0195", carravel::RequestBody::Sorted({{"a", "b"}}), carravel::BodyEncoding::Utf8,
                                   serial, failure));
  // The serial is set although the send was refused, and it matches the one in the body.
  EXPECT_FALSE(serial.empty());
  EXPECT_EQ(failure, "拒收");
  EXPECT_EQ(rtl::ParseJson(host_.comm->sent.back().body)["yblsh"], serial);

  // The first fetch gives 1, not ready yet, with the reason in failure. The second gives 0 and
  // fills data.
  host_.comm->fetchReplies = {ScriptedFetch{.result = 1, .error = "[10042]稍候"}, ScriptedFetch{.data = "X"}};
  std::string data;
  EXPECT_EQ(carravel::FetchLater("0195", serial, data, failure), 1);
  EXPECT_EQ(failure, "[10042]稍候");
  EXPECT_EQ(carravel::FetchLater("0195", serial, data, failure), 0);
  EXPECT_EQ(data, "X");
  EXPECT_EQ(host_.comm->fetched.back().serialNo, serial);
}

}  // namespace
