// The national tax-ticket check: the kinds and prefixes loaded once, one ticket checked, the status
// names, failures in the error object.

#include <gtest/gtest.h>

#include "carravel/services/wszm/tests/wszm_fixture.h"

namespace {

using carravel::testing::kCurrentDjxh;
using carravel::testing::ScriptedReply;
using carravel::testing::SentMessage;
using carravel::testing::TaxMlFixture;
using carravel::testing::TaxMlReplyData;
using json = nlohmann::json;

// Wraps a fragment in the XML declaration and the taxML root before it is packed as reply data, so
// a test spells out only the nodes it is about.
std::string Document(const std::string& content) {
  return TaxMlReplyData("<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML>" + content + "</taxML>");
}

// Two kinds and one prefix. The second kind, 000001001, is here to be dropped: the first test
// expects only 000005013 in the list.
const char kKinds[] =
    "<pzzlList><pzzl><pzzlDm>000005013</pzzlDm><pzzlMc>税收完税证明（非印刷）</pzzlMc></pzzl>"
    "<pzzl><pzzlDm>000001001</pzzlDm><pzzlMc>税收缴款书</pzzlMc></pzzl></pzzlList>"
    "<pzzgList><pzzg><pzzgDm>(2023)粤地证</pzzgDm><pzzgMc>二〇二三粤地证</pzzgMc></pzzg></pzzgList>";

// Scripts the gateway's replies, runs the service against them and reads failures back through the
// service's error object.
class WszmTicketCheckTest : public carravel::testing::WszmFixture {
protected:
  // The error object is fetched once, before any call, so Message() shows what later failures
  // write into that same object.
  WszmTicketCheckTest() { service_->GetErrorInfo(error_); }
  std::string Message() { return error_->GetMessage(); }
  // The defaults describe a reply that is accepted: the result kAnsweredLater with the code
  // "null". The error text is set on each reply too, so a test that changes only the result can
  // expect it as the message.
  void Reply(const std::string& data, const std::string& code = "null", const std::string& message = "") {
    Comm().replies.push_back(ScriptedReply{.result = common::http_post_result::kAnsweredLater,
                                           .data = data,
                                           .code = code,
                                           .message = message,
                                           .error = "网络连接失败"});
  }
  // Flattens a list to "code=name" texts in list order, so that content, order and count are
  // compared in one expectation.
  std::vector<std::string> Codes(common::ICode_Name_Items& list) {
    std::vector<std::string> codes;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
      codes.push_back(list.GetCodeNameItem(i)->GetCode() + "=" + list.GetCodeNameItem(i)->GetCodeName());
    }
    return codes;
  }

  rtl::ComPtr<common::IErrorInfo> error_;
};

TEST_F(WszmTicketCheckTest, KindsAreLoadedOnceAndOnlyTheCertificateKindIsKept) {
  fixture_.host.platform->areaCode = "4403";
  Reply(Document(kKinds));
  auto progress = rtl::MakeCom<carravel::testing::ProgressLog>();
  ASSERT_TRUE(service_->synQgsspzcypzzlCx(progress.Get(), false)) << Message();
  ASSERT_EQ(Comm().posted.size(), 1u);
  EXPECT_EQ(Comm().posted[0].taskId, "0172");
  // The caller's view is not handed to the post. The service moves it by itself, which is why the
  // events below are just one show, one step to 100 and one close.
  EXPECT_EQ(Comm().posted[0].progress, nullptr);
  const json body = Body();
  EXPECT_EQ(body["djxh"], kCurrentDjxh);
  EXPECT_EQ(SentMessage(body), TaxMlFixture("SBFZSZS10329Request.xml"));
  EXPECT_EQ(progress->events, (std::vector<std::string>{"show 正在处理，请稍等 100 进度", "at 100", "close"}));

  rtl::ComPtr<common::ICode_Name_Items> kinds, prefixes, again;
  service_->GetPzzlList(kinds);
  service_->GetPzzgList(prefixes);
  service_->GetPzzlList(again);
  // Both calls must give the same list object, because the forced reloads below are checked
  // through the pointers fetched here.
  EXPECT_EQ(kinds.Get(), again.Get());
  EXPECT_EQ(Codes(*kinds), (std::vector<std::string>{"000005013=税收完税证明（非印刷）"}));
  EXPECT_EQ(Codes(*prefixes), (std::vector<std::string>{"(2023)粤地证=二〇二三粤地证"}));

  // Already loaded and not forced: the call succeeds without posting, so no reply is queued for it
  // and the count stays at 1.
  EXPECT_TRUE(service_->synQgsspzcypzzlCx(nullptr, false));
  EXPECT_EQ(Comm().posted.size(), 1u);

  // Forced: a reply without the kinds keeps them, the prefixes are replaced.
  Reply(Document("<pzzgList/>"));
  EXPECT_TRUE(service_->synQgsspzcypzzlCx(nullptr, true));
  EXPECT_EQ(Comm().posted.size(), 2u);
  EXPECT_EQ(Codes(*kinds).size(), 1u);
  // This list was fetched before the reload and is empty now, so a reload changes the list in
  // place and holders of it see the new content.
  EXPECT_TRUE(Codes(*prefixes).empty());
}

TEST_F(WszmTicketCheckTest, TheAreaIsPaddedToSixDigits) {
  // Zeros are added on the right: "44" becomes "440000" and "4403" becomes "440300", while a code
  // of six digits stays as it is.
  for (const auto& [area, xzqh] : {std::pair{"44", "440000"}, {"4403", "440300"}, {"440300", "440300"}}) {
    fixture_.host.platform->areaCode = area;
    // Earlier messages are dropped so that the one examined below belongs to this round.
    Comm().posted.clear();
    Reply(Document(kKinds));
    // Forced, since after the first round the kinds are loaded and an unforced call would post
    // nothing to examine.
    ASSERT_TRUE(service_->synQgsspzcypzzlCx(nullptr, true));
    EXPECT_NE(SentMessage(Body()).find(std::string("<xzqh>") + xzqh + "</xzqh>"), std::string::npos) << area;
  }
}

TEST_F(WszmTicketCheckTest, GatewayCodesOtherThanSuccessFailWithTheirTranslation) {
  // These codes count as success besides the default "null": five zeros, an empty code, and "null"
  // in other letter cases.
  for (const char* code : {"00000", "", "NULL", "Null"}) {
    Reply(Document(kKinds), code);
    EXPECT_TRUE(service_->synQgsspzcypzzlCx(nullptr, true)) << code;
  }
  // The document itself is good, so the code alone causes the failure. The reply's message becomes
  // the error text and is also the last line logged as Information.
  Reply(Document(kKinds), "E1001", "查验服务暂停");
  EXPECT_FALSE(service_->synQgsspzcypzzlCx(nullptr, true));
  EXPECT_EQ(Message(), "查验服务暂停");
  EXPECT_EQ(Lines("Information").back(), "查验服务暂停");

  // Here the code is accepted but the data cannot be decoded, which gives the fixed parsing
  // message instead of a text from the gateway.
  Reply("not base64");
  EXPECT_FALSE(service_->synQgsspzcypzzlCx(nullptr, true));
  EXPECT_EQ(Message(), "解析查询全国税收票证查验票证种类反馈报文失败");

  Reply(Document(kKinds), "null");
  // Code and data are good, but the result is kAnswered instead of kAnsweredLater. The service
  // refuses it and reports the communication's own error text.
  Comm().replies.back().result = common::http_post_result::kAnswered;
  EXPECT_FALSE(service_->synQgsspzcypzzlCx(nullptr, true));
  EXPECT_EQ(Message(), "网络连接失败");
}

// The zfrmc and zfrq elements are present but empty, to show that they are read as empty texts.
const char kTicket[] =
    "<zsqgsspzspVO><pzzlDm>000005013</pzzlDm><pzzgDm>(2023)粤地证</pzzgDm><pzhm>0012345</pzhm>"
    "<dzsphm>344036230100001234</dzsphm><jehj>2400.00</jehj><nsrsbh>91440300MA5TEST01X</nsrsbh>"
    "<nsrmc>深圳测试有限公司</nsrmc><skgkmc>深圳金库</skgkmc><pzzlmc>税收完税证明</pzzlmc><pzzgmc>粤地证</pzzgmc>"
    "<kprmc>李四</kprmc><kprq>2023-03-01</kprq><pzztDm>02</pzztDm><zfrmc/><zfrq/><zfyy>无</zfyy></zsqgsspzspVO>";
// The nsrsbh and nsrmc nodes also occur in the ticket, with other values there ("9144" here, the
// full number there), so a reader that mixes up the two parts is noticed.
const char kPrint[] =
    "<zsqgsspzdyVO><xtsphm>No.1</xtsphm><tfrq>2023-03-01</tfrq><zsjg>深圳税务局</zsjg><nsrsbh>9144</nsrsbh>"
    "<nsrmc>深圳测试</nsrmc><dxje>贰仟肆佰元整</dxje><xxje>2400.00</xxje><ypswrymc>王五</ypswrymc><bz>b</bz>"
    "<skmx>明细</skmx></zsqgsspzdyVO>";

TEST_F(WszmTicketCheckTest, ACheckedTicketFillsItemAndPrintPart) {
  rtl::ComPtr<common::IQgsspzcyspxxQueryCondition> condition;
  service_->NewQueryCondition(condition);
  condition->Setxzqh("440300");
  condition->SetzgswjgDm("14403000000");
  condition->Setnsrsbh("91440300MA5TEST01X");
  condition->Setnsrmc("深圳测试有限公司");
  condition->SetpzzlDm("000005013");
  condition->SetpzzgDm("(2023)粤地证");
  condition->Setpzhm("0012345");
  condition->Setdzsphm("344036230100001234");
  condition->Setjehj("2400.00");
  Reply(Document(std::string(kTicket) + kPrint));
  rtl::ComPtr<common::IQgsspzcyspxxItem> item;
  ASSERT_TRUE(service_->synQgsspzcyspxxCx(condition.Get(), item, nullptr)) << Message();
  EXPECT_EQ(Comm().posted[0].taskId, "0173");
  EXPECT_EQ(SentMessage(Body()), TaxMlFixture("SBFZSZS10330Request.xml"));
  ASSERT_NE(item, nullptr);
  // Sixteen fields are joined with "|" so that one comparison finds a swapped or missing one. The
  // "|||" near the end of the expected text comes from the two empty fields between "02" and the
  // last value.
  EXPECT_EQ(item->GetpzzlDm() + "|" + item->GetpzzgDm() + "|" + item->Getpzhm() + "|" + item->Getdzsphm() + "|" +
                item->Getjehj() + "|" + item->Getnsrsbh() + "|" + item->Getnsrmc() + "|" + item->Getskgkmc() + "|" +
                item->Getpzzlmc() + "|" + item->Getpzzgmc() + "|" + item->Getkprmc() + "|" + item->Getkprq() + "|" +
                item->GetpzztDm() + "|" + item->Getzfrmc() + "|" + item->Getzfrq() + "|" + item->Getzfyy(),
            "000005013|(2023)粤地证|0012345|344036230100001234|2400.00|91440300MA5TEST01X|深圳测试有限公司|深圳金库|"
            "税收完税证明|粤地证|李四|2023-03-01|02|||无");
  auto print = item->GetPrintItem();
  EXPECT_EQ(print->Getxtsphm() + "|" + print->Gettfrq() + "|" + print->Getzsjg() + "|" + print->Getnsrsbh() + "|" +
                print->Getnsrmc() + "|" + print->Getdxje() + "|" + print->Getxxje() + "|" + print->Getypswrymc() +
                "|" + print->Getbz() + "|" + print->Getskmx(),
            "No.1|2023-03-01|深圳税务局|9144|深圳测试|贰仟肆佰元整|2400.00|王五|b|明细");
  // The print part is one object kept by the item, not a new one for each call.
  EXPECT_EQ(print.Get(), item->GetPrintItem().Get());
}

TEST_F(WszmTicketCheckTest, ACheckWithoutTicketOrPrintPartFails) {
  rtl::ComPtr<common::IQgsspzcyspxxQueryCondition> condition;
  service_->NewQueryCondition(condition);
  rtl::ComPtr<common::IQgsspzcyspxxItem> item;
  // The print part alone is not enough: without the ticket node the call fails and the item stays
  // null.
  Reply(Document(kPrint));
  EXPECT_FALSE(service_->synQgsspzcyspxxCx(condition.Get(), item, nullptr));
  EXPECT_EQ(Message(), "查询全国税收票证查验税票信息为空");
  EXPECT_EQ(item, nullptr);

  Reply(Document(kTicket));
  EXPECT_FALSE(service_->synQgsspzcyspxxCx(condition.Get(), item, nullptr));
  EXPECT_EQ(Message(), "解析查询全国税收票证查验税票信息反馈报文失败：zsqgsspzdyVO节点不存在");
  EXPECT_EQ(Lines("Information").back(), Message());
  // The ticket is read before the print part is missed, so a failed call can still hand back a
  // filled item whose print part has empty texts. The return value, not the pointer, tells
  // success.
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Getdzsphm(), "344036230100001234");
  EXPECT_EQ(item->GetPrintItem()->Getxtsphm(), "");

  Reply(TaxMlReplyData("<broken"));
  EXPECT_FALSE(service_->synQgsspzcyspxxCx(condition.Get(), item, nullptr));
  EXPECT_EQ(Message(), "解析查询全国税收票证查验税票信息反馈报文失败");
  // The item still held the ticket of the previous call, so null here shows that a reply which
  // cannot be parsed resets it.
  EXPECT_EQ(item, nullptr);
}

TEST_F(WszmTicketCheckTest, StatusNamesAndFreshObjects) {
  // Starts with a text so that an unknown code must clear the name, not merely leave it alone. The
  // code "1" is unknown as well: it is not padded to "01".
  std::string name = "old";
  for (const auto& [code, expected] : {std::pair{"01", "未开具"}, {"03", "开具作废"}, {"07", "待处理停用和批量作废"},
                                       {"10", "销毁"}, {"11", ""}, {"1", ""}}) {
    service_->GetPzztMc(code, name);
    EXPECT_EQ(name, expected) << code;
  }
  rtl::ComPtr<common::IQgsspzcyspxxQueryCondition> a, b;
  service_->NewQueryCondition(a);
  service_->NewQueryCondition(b);
  // Both objects are still held here, so different addresses prove that each call makes a new
  // condition.
  EXPECT_NE(a.Get(), b.Get());
  EXPECT_EQ(a->Getxzqh(), "");
  rtl::ComPtr<common::IQgsspzcyspxxItem> item;
  service_->NewQgsspzcyspxxItem(item);
  ASSERT_NE(item, nullptr);
  // A new item already has its print part, so callers can use it before any reply was read.
  EXPECT_NE(item->GetPrintItem(), nullptr);
}

}  // namespace
