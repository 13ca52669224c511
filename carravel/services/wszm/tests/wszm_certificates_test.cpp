// The certificate query, its send-and-fetch pair, the re-print query, the issue and the re-print data:
// request messages byte for byte, body members, accepted answers, reply reading and texts.

#include <gtest/gtest.h>

#include "carravel/services/wszm/tests/wszm_fixture.h"
#include "rtl/json_parse.h"

namespace {

using carravel::testing::kCurrentDjxh;
using carravel::testing::ScriptedFetch;
using carravel::testing::SentMessage;
using carravel::testing::TaxMlFixture;
using carravel::testing::TaxMlReplyData;
using json = nlohmann::json;

// Passed explicitly to the service, so the tests can see that the caller's number is the one sent.
constexpr char kCertificatesDjxh[] = "10014403000000001";

// Wraps the content in a reply with code 00000. The tests vary just the content, so a failure they
// provoke comes from the nodes and not from the code.
std::string CertificatesReply(const std::string& content) {
  return TaxMlReplyData(R"(<?xml version="1.0" encoding="UTF-8"?><taxML><code>00000</code>)" + content + "</taxML>");
}

class WszmCertificatesTest : public carravel::testing::WszmFixture {
protected:
  // Keeps the period and the "S01" fixed, because the message is compared with a stored fixture.
  // The second number and the progress are what a test may vary.
  bool QueryFees(json& rows, std::string& error, const std::string& djxh2 = "", host::IProgressView* progress = nullptr,
                 int32_t total = 0) {
    return service_->synCxSswszm(kCertificatesDjxh, "2023-01-01", "2023-12-31", "S01", rows, error, progress, total, djxh2, "N");
  }
};

TEST_F(WszmCertificatesTest, TheFeeQuerySendsItsMessageInGbkAndReadsFlatRows) {
  // The reply mixes upper and lower case names, holds a comment inside a row and gives the second
  // row a single member. The reader has to cope with all three.
  Answer(CertificatesReply("<wzkjkssbfGrid><wzkjkssbfGridlb><ZSUUID>A</ZSUUID><zsxmDm>10702</zsxmDm><!-- x --><sjje>1.5</sjje>"
               "</wzkjkssbfGridlb><wzkjkssbfGridlb><zsuuid>B</zsuuid></wzkjkssbfGridlb></wzkjkssbfGrid>"));
  json rows;
  std::string error;
  ASSERT_TRUE(QueryFees(rows, error)) << error;
  // An ASSERT, since the lines below index posted[0].
  ASSERT_EQ(Comm().posted.size(), 1u);
  EXPECT_EQ(Comm().posted[0].taskId, "0074");
  // Compares the order of the members as well as their names.
  EXPECT_EQ(BodyKeys(), (std::vector<std::string>{"yblsh", "djxh", "data"}));
  const json body = Body();
  // The number in the body and the one given to the transport must be the same.
  EXPECT_EQ(body["yblsh"], Comm().posted[0].serialNo);
  EXPECT_EQ(body["djxh"], kCertificatesDjxh);
  EXPECT_EQ(SentMessage(body), TaxMlFixture("SBFZS10288Request.xml"));
  // Names come out in lower case, "1.5" stays a text, the comment leaves no trace, and the second
  // row has no empty fillers for what it lacks.
  EXPECT_EQ(rows, rtl::ParseJson(R"([{"zsuuid":"A","zsxmdm":"10702","sjje":"1.5"},{"zsuuid":"B"}])"));
}

TEST_F(WszmCertificatesTest, ASecondRegistrationNumberReplacesTheBodysButNotTheMessages) {
  // Two answers are queued, one for each of the two queries below, which use different grid names.
  Answer(CertificatesReply("<wzkjkssbfGrid/>"));
  Answer(CertificatesReply("<jkssbfbdGrid/>"));
  json rows;
  std::string error;
  ASSERT_TRUE(QueryFees(rows, error, "20024403000000002"));
  // A grid that is present but empty is a success with no rows, not an error.
  EXPECT_EQ(rows, json::array());
  ASSERT_TRUE(service_->synCxWszmBdxx(kCertificatesDjxh, "2023-01-01", "2023-06-30", rows, error, nullptr, 0, "20024403000000002"));
  for (size_t n : {0u, 1u}) {
    // The second number takes the place of the first in the body, while the message inside still
    // names the first. Mixing them up would be easy, so both sides are checked.
    EXPECT_EQ(Body(n)["djxh"], "20024403000000002");
    EXPECT_NE(SentMessage(Body(n)).find("<djxh>10014403000000001</djxh>"), std::string::npos);
  }
  EXPECT_EQ(Comm().posted[1].taskId, "0075");
  EXPECT_EQ(BodyKeys(1), (std::vector<std::string>{"yblsh", "djxh", "data"}));
  EXPECT_EQ(SentMessage(Body(1)), TaxMlFixture("SBFZS10290Request.xml"));
}

// Follows the progress bar through one query: before the post, the share given to the post, and
// after it.
TEST_F(WszmCertificatesTest, TheProgressTakesAFifthBeforeAndAfterAndThreeFifthsThroughThePost) {
  // Integer division decides the shares. For 7 the lead is 7 / 5 = 1 and the post 21 / 5 = 4,
  // together 1 + 4 + 1 = 6, one short of 7. For 4 the lead is 0 and the post 12 / 5 = 2.
  const struct {
    int32_t total, lead, post;
  } cases[] = {{4, 0, 2}, {10, 2, 6}, {7, 1, 4}};
  for (const auto& c : cases) {
    auto window = rtl::MakeCom<host::ProgressWindow>();
    window->ShowProgress("", 100, "");
    // -1 is no valid position here, so it would show that the post hook never ran.
    int32_t atPost = -1;
    // Reads the bar in the middle of the post, when the lead alone has been added. It is set anew
    // in each round because it refers to that round's variables.
    Comm().onPost = [&] { atPost = window->GetPosition(); };
    // Without this, posted[0] would still be the first round's call.
    Comm().posted.clear();
    Answer(CertificatesReply("<wzkjkssbfGrid/>"));
    json rows;
    std::string error;
    ASSERT_TRUE(QueryFees(rows, error, "", window.Get(), c.total));
    EXPECT_EQ(atPost, c.lead) << c.total;
    // The post's share is handed to the transport as its step rather than added by the service.
    EXPECT_EQ(Comm().posted[0].step, c.post) << c.total;
    EXPECT_EQ(window->GetPosition(), c.lead + c.post + c.lead) << c.total;
  }
}

TEST_F(WszmCertificatesTest, OnlyTheFinalAnswerCountsAndTransportTextsPassUnchanged) {
  // An answer marked kAnswered is not enough for this query: it fails although the reply data are
  // good.
  Answer(CertificatesReply("<wzkjkssbfGrid/>"), common::http_post_result::kAnswered);
  // A marker value, which shows below that a failed query leaves rows alone.
  json rows = "untouched";
  std::string error;
  EXPECT_FALSE(QueryFees(rows, error));
  EXPECT_EQ(error, "网络连接失败");
  EXPECT_EQ(rows, "untouched");

  // An exception in the post shows up twice: the user's text gets the operation's description in
  // front, the log line gets the tag.
  Comm().raiseOnPost = "线路中断";
  EXPECT_FALSE(QueryFees(rows, error));
  EXPECT_EQ(error, "查询税收完税证明：线路中断");
  EXPECT_EQ(Errors().back(), "[TWszmService.synCxSswszm]异常：线路中断");
}

TEST_F(WszmCertificatesTest, RepliesWithoutTheirNodeOrDocumentFailWithTheOperationsTexts) {
  // Pairs reply data with the two texts expected from them, one for the caller and one for the
  // log.
  struct Case {
    std::string data;
    std::string error;   // how the error text starts
    std::string logged;  // how the error line starts; "" for none
  };
  // The first reply is well formed but has the wrong grid, which is reported without a log line.
  // The second cannot be decoded and the third has no root element; both raise an error while
  // reading, so they are logged too.
  const Case cases[] = {
      {CertificatesReply("<jkssbfGrid/>"), "反馈报文缺少<wzkjkssbfGrid>节点。", ""},
      {"not base64!", "反馈报文解析异常：返回报文不是Base64编码",
       "[TWszmService.ParseCxSswszmResponse]异常：返回报文不是Base64编码"},
      {TaxMlReplyData("<?xml version=\"1.0\"?>"), "反馈报文解析异常：返回报文不是XML",
       "[TWszmService.ParseCxSswszmResponse]异常：返回报文不是XML"},
  };
  for (const Case& c : cases) {
    // Clears the lines of the previous case, so that the count of one below refers to this case.
    fixture_.host.library->debugger->lines.clear();
    Answer(c.data);
    json rows;
    std::string error;
    EXPECT_FALSE(QueryFees(rows, error));
    // Compared by its beginning, which leaves room for details after it.
    EXPECT_TRUE(error.starts_with(c.error)) << error;
    if (c.logged.empty()) {
      EXPECT_TRUE(Errors().empty());
    } else {
      ASSERT_EQ(Errors().size(), 1u);
      EXPECT_TRUE(Errors()[0].starts_with(c.logged)) << Errors()[0];
    }
  }
  // This grid satisfies the fee query but not synCxWszmBdxx, which looks for its own node name.
  Answer(CertificatesReply("<wzkjkssbfGrid/>"));
  json rows;
  std::string error;
  EXPECT_FALSE(service_->synCxWszmBdxx(kCertificatesDjxh, "", "", rows, error, nullptr, 0, ""));
  EXPECT_EQ(error, "反馈报文缺少<jkssbfbdGrid>节点。");
}

// Covers the split form of the fee query: one send, four fetches with the same number, then a
// refused send.
TEST_F(WszmCertificatesTest, TheQuerySentForALaterAnswerIsFetchedByItsSerialNumber) {
  std::string serial, error;
  ASSERT_TRUE(service_->synCxSswszmRquest(kCertificatesDjxh, "2023-01-01", "2023-12-31", "S01", serial, error, "", "N"));
  ASSERT_EQ(Comm().sent.size(), 1u);
  EXPECT_EQ(Comm().sent[0].taskId, "0074");
  // Decoded as GBK and compared with the same fixture as the blocking query, so both forms must
  // write the same message.
  const json body = carravel::testing::GbkBody(Comm().sent[0].body);
  EXPECT_EQ(body["yblsh"], serial);
  EXPECT_EQ(SentMessage(body), TaxMlFixture("SBFZS10288Request.xml"));

  // Answers are used in this order: still in progress, data that cannot be read, good data, and a
  // failed fetch.
  Comm().fetchReplies = {ScriptedFetch{.result = 1, .error = "[10042]正在处理"},
                         ScriptedFetch{.result = 0, .data = "bad"},
                         ScriptedFetch{.result = 0, .data = CertificatesReply("<wzkjkssbfGrid><r><dzsphm>1</dzsphm></r></wzkjkssbfGrid>")},
                         ScriptedFetch{.result = -1, .error = "查询失败"}};
  json rows = "unset";
  // 1 means not ready yet: the text is passed on and rows keep the marker.
  EXPECT_EQ(service_->synCxSswszmRquestFk(serial, rows, error), 1);
  EXPECT_EQ(error, "[10042]正在处理");
  EXPECT_EQ(rows, "unset");
  // The transport reported 0, yet the result is -1, because the data could not be read.
  EXPECT_EQ(service_->synCxSswszmRquestFk(serial, rows, error), -1);
  EXPECT_TRUE(error.starts_with("反馈报文解析异常：")) << error;
  // The same serial number still works after an unreadable answer.
  EXPECT_EQ(service_->synCxSswszmRquestFk(serial, rows, error), 0);
  EXPECT_EQ(rows, rtl::ParseJson(R"([{"dzsphm":"1"}])"));
  EXPECT_EQ(service_->synCxSswszmRquestFk(serial, rows, error), -1);
  EXPECT_EQ(error, "查询失败");
  for (const auto& fetched : Comm().fetched) {
    EXPECT_EQ(fetched.taskId, "0074");
    EXPECT_EQ(fetched.serialNo, serial);
  }

  // A refused send returns false but still hands out its serial number. The last check shows the
  // second registration number in the body of this form too.
  Comm().sendAccepted = false;
  Comm().sendError = "请求被拒绝";
  std::string second;
  EXPECT_FALSE(service_->synCxSswszmRquest(kCertificatesDjxh, "", "", "S02", second, error, "D2", "N"));
  EXPECT_EQ(error, "请求被拒绝");
  EXPECT_FALSE(second.empty());
  EXPECT_EQ(carravel::testing::GbkBody(Comm().sent[1].body)["djxh"], "D2");
}

TEST_F(WszmCertificatesTest, TheIssueSkipsRowsWhoseIdsAreWrittenAndReadsCertificatesWithDetails) {
  // The rows differ in their ids: the second repeats A and P within comma lists, the third has
  // empty ids and the fourth has none. The value "R&D<1>" holds characters that XML requires to be
  // escaped.
  const json rows = rtl::ParseJson(R"([
    {"zsuuid":"A","zsxmdm":"10702","skzldm":"10","rkrq":"2023-02-10","sjrq1":"2023-02-09","zspmdm":"107020100",
     "skssqq":"2023-01-01","skssqz":"2023-01-31","yhhbdm":"102","yhyywddm":"1025840","sjje":"1200.5",
     "zsjgdm":"14403000000","dzsphm":"344036230100001234","spuuid":"P","skjnfsdm":"3","kjrq":"2023-02-10",
     "lrrdm":"R&D<1>","skgkdm":"4403","sybh1":"Y1","skssswjgdm":"14403050000"},
    {"zsuuid":"A,B","spuuid":"P,Q"},
    {"zsuuid":"","spuuid":""},
    {}])");
  // The detail list is spelled jkssbfmxGrid in one certificate and jkssbfMXgrid in the other; both
  // have to come out as "mxlb".
  Answer(CertificatesReply("<jkssbfGrid><jkssbfGridlb><NSRMC>测试</NSRMC><jkssbfmxGrid><mx><ZSXMMC>养老</ZSXMMC>"
               "<DZSPHM>3440001</DZSPHM></mx><mx><dzsphm>3440002</dzsphm></mx></jkssbfmxGrid></jkssbfGridlb>"
               "<jkssbfGridlb><jkssbfMXgrid><mx><dzsphm>3440003</dzsphm></mx></jkssbfMXgrid></jkssbfGridlb></jkssbfGrid>"));
  json result;
  // Starts with a value so that the test sees it replaced.
  std::string first = "old", error;
  ASSERT_TRUE(service_->synBczksswszmxx(kCertificatesDjxh, "000005013", "LCSXA071006005", "14403000000", json::array(), rows,
                                        result, first, error, nullptr, 0, "", "N"))
      << error;
  EXPECT_EQ(Comm().posted[0].taskId, "0076");
  const json body = Body();
  EXPECT_EQ(SentMessage(body), TaxMlFixture("SBFZS10289Request.xml"));
  EXPECT_EQ(body["swjgDm"], "14403000000");
  // An empty office list is left out of the body altogether; the filled list further down is sent
  // as given.
  EXPECT_FALSE(body.contains("swjgDmLb"));
  // The first number is that of the first detail in the first certificate.
  EXPECT_EQ(first, "3440001");
  EXPECT_EQ(result, rtl::ParseJson(R"([{"nsrmc":"测试","mxlb":[{"zsxmmc":"养老","dzsphm":"3440001"},{"dzsphm":"3440002"}]},
                                   {"mxlb":[{"dzsphm":"3440003"}]}])"));

  // An empty grid is a failure for the issue, though it is a success for the queries. result and
  // first are cleared, so nothing from the previous issue remains in them.
  Answer(CertificatesReply("<jkssbfGrid/>"));
  EXPECT_FALSE(service_->synBczksswszmxx(kCertificatesDjxh, "000005013", "LCSXA071006005", "14403000000",
                                         json::array({"14403000000", "14403050000"}), rows, result, first, error,
                                         nullptr, 0, "D2", "N"));
  EXPECT_EQ(error, "反馈报文<jkssbfGrid>列表为空。");
  EXPECT_EQ(result, json::array());
  EXPECT_EQ(first, "");
  EXPECT_EQ(Body(1)["swjgDmLb"], json::array({"14403000000", "14403050000"}));
  EXPECT_EQ(Body(1)["djxh"], "D2");

  // Data that cannot be decoded give the caller one text and the log a line with the parse tag.
  // The office list is null here, and the call still gets as far as the reply.
  Answer("@@@");
  EXPECT_FALSE(service_->synBczksswszmxx(kCertificatesDjxh, "", "", "", nullptr, rows, result, first, error, nullptr, 0, "", "N"));
  EXPECT_EQ(error, "反馈报文异常：返回报文不是Base64编码");
  EXPECT_EQ(Errors().back(), "[TWszmService.synBczksswszmxx.ParseResponse]异常：返回报文不是Base64编码");
}

TEST_F(WszmCertificatesTest, TheReprintDataGoInUtf8AndComeBackAsListAndPrintCount) {
  // The name holds "<" and ">", so the fixture also covers escaping; the second row is empty.
  const json rows = rtl::ParseJson(R"([
    {"djxh":"10014403000000001","dzsphm":"344036230100001234","pzzldm":"000005013","pzzgdm":"(2023)粤地证",
     "pzhm":"0012345","tfrq":"2023-03-01","kpjgdm":"14403000000","jklxdm":"1","sspkjbdbh":"B1","lrrdm":"L1",
     "hjje":"2400.00","nsrsbh":"91440300MA5TEST01X","nsrmc":"深圳<测试>有限公司"},
    {}])");
  Answer(CertificatesReply("<printData><zsxx><jkssbfmxGrid><mx><dzsphm>D9</dzsphm></mx></jkssbfmxGrid></zsxx></printData>"
               "<dycs>2</dycs>"));
  json result;
  std::string first, error;
  ASSERT_TRUE(service_->synBdwszm(kCertificatesDjxh, "14403000000", json::array({"1"}), rows, result, first, error, nullptr, 0))
      << error;
  EXPECT_EQ(Comm().posted[0].taskId, "0077");
  const json body = Body();
  EXPECT_EQ(SentMessage(body), TaxMlFixture("SBFZS10291Request.xml"));
  EXPECT_EQ(body["djxh"], kCertificatesDjxh);
  EXPECT_EQ(body["swjgDmLb"], json::array({"1"}));
  // The print count stays a text, "2", beside the list.
  EXPECT_EQ(result, rtl::ParseJson(R"({"list":[{"mxlb":[{"dzsphm":"D9"}]}],"dycs":"2"})"));
  EXPECT_EQ(first, "D9");

  // Either node missing is an error of its own: the first reply has no printData, the second has
  // an empty printData but no dycs.
  for (const auto& [content, text] : {std::pair{"<dycs>1</dycs>", "反馈报文缺少<printData>节点。"},
                                      {"<printData/>", "反馈报文缺少<dycs>节点。"}}) {
    Answer(CertificatesReply(content));
    EXPECT_FALSE(service_->synBdwszm(kCertificatesDjxh, "", nullptr, rows, result, first, error, nullptr, 0));
    EXPECT_EQ(error, text);
  }
}

}  // namespace
