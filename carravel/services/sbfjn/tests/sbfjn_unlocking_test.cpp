// The fee-payment service's unlocking of locked arrears ("0118"): one slip in the call, and a batch whose
// answers the service awaits itself on the clock (virtual here).
#include <gtest/gtest.h>

#include "carravel/services/sbfjn/tests/sbfjn_fixture.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"

namespace {

using carravel::testing::ScriptedFetch;
using carravel::testing::ScriptedReply;
using carravel::testing::TaxMlFixture;
using carravel::testing::TaxMlReplyData;
using json = nlohmann::json;

constexpr char kUnlockingDjxh[] = "10014403000000009";

std::string UnlockReply(const std::string& reCode, const std::string& reMsg, const std::string& kkztDm) {
  return TaxMlReplyData("<taxML><spxx><reCode>" + reCode + "</reCode><reMsg>" + reMsg + "</reMsg><kkztDm>" + kkztDm +
                        "</kkztDm></spxx></taxML>");
}

class SbfjnUnlockingTest : public carravel::testing::SbfjnTest {
protected:
  // The serial number a sent body carries.
  std::string SentSerial(size_t index) {
    return rtl::ParseJson(rtl::GbkToUtf8(Comm().sent.at(index).body))["yblsh"].get<std::string>();
  }
  json Slips(std::initializer_list<const char*> numbers) {
    json slips = json::array();
    for (const char* number : numbers) slips.push_back({{"dzsphm", number}, {"skssswjgDm", "14403050000"}});
    return slips;
  }
};

TEST_F(SbfjnUnlockingTest, OneSlipSendsItsMessageAndReadsTheAnswer) {
  Answer(UnlockReply("000", "解锁成功", "1"));
  std::string reCode = "old", reMsg = "old", kkztDm = "old";
  ASSERT_TRUE(service_->synSdqfxxJs(kUnlockingDjxh, "340000000001", "14403050000", reCode, reMsg, kkztDm, nullptr, 5))
      << Error();
  EXPECT_EQ(reCode, "000");
  EXPECT_EQ(reMsg, "解锁成功");
  EXPECT_EQ(kkztDm, "1");
  const auto& posted = Comm().posted.back();
  EXPECT_EQ(posted.taskId, "0118");
  EXPECT_EQ(posted.step, 5);
  EXPECT_EQ(PostedText(), R"({"yblsh": ")" + posted.serialNo + R"(","djxh": "10014403000000009","data": ")" +
                              rtl::Base64Encode(TaxMlFixture("HXZGZS10305Request.xml")) + R"("})");
}

TEST_F(SbfjnUnlockingTest, ARefusedUnlockIsTrueWithTheGatewaysWording) {
  Comm().taskUrls["0118"] = "dkdj/sbfjn/qfxxjs";
  Answer(UnlockReply("E01", "locked", ""));
  Comm().replies.push_back(ScriptedReply{.data = "该欠费已在银行端锁定"});
  std::string reCode, reMsg, kkztDm;
  ASSERT_TRUE(service_->synSdqfxxJs(kUnlockingDjxh, "340000000001", "14403050000", reCode, reMsg, kkztDm, nullptr, 0));
  EXPECT_EQ(reCode, "E01");
  EXPECT_EQ(reMsg, "该欠费已在银行端锁定");
  EXPECT_EQ(Comm().posted.back().taskId, "0232");
}

TEST_F(SbfjnUnlockingTest, OneSlipFailures) {
  std::string reCode = "old", reMsg, kkztDm;
  FailPost("网络不通");
  EXPECT_FALSE(service_->synSdqfxxJs(kUnlockingDjxh, "1", "2", reCode, reMsg, kkztDm, nullptr, 0));
  EXPECT_EQ(Error(), "网络不通");
  EXPECT_EQ(reCode, "");

  // A reply without "spxx" reads as empty texts, which the caller takes for a refusal.
  reCode = reMsg = kkztDm = "old";
  Answer(TaxMlReplyData("<taxML><other/></taxML>"));
  EXPECT_TRUE(service_->synSdqfxxJs(kUnlockingDjxh, "1", "2", reCode, reMsg, kkztDm, nullptr, 0)) << Error();
  EXPECT_EQ(reCode + "|" + reMsg + "|" + kkztDm, "||");

  Answer("@@ no reply @@");
  EXPECT_FALSE(service_->synSdqfxxJs(kUnlockingDjxh, "1", "2", reCode, reMsg, kkztDm, nullptr, 0));
  EXPECT_EQ(Error().rfind("反馈报文异常：", 0), 0u);
  EXPECT_EQ(fixture_.host.Errors().back().rfind("[TSbfjnService.parse10305Response]异常：", 0), 0u);

  Comm().raiseOnPost = "断开";
  EXPECT_FALSE(service_->synSdqfxxJs(kUnlockingDjxh, "1", "2", reCode, reMsg, kkztDm, nullptr, 0));
  EXPECT_EQ(Error(), "欠费信息解锁失败：断开");
  EXPECT_EQ(fixture_.host.Errors().back(), "[TSbfjnService.synSdqfxxJs]异常：断开");
}

TEST_F(SbfjnUnlockingTest, BatchWithTheSecondOfThreeNeverAnsweredEndsAfterNinetyPasses) {
  rtl::VirtualClock clock;
  rtl::ScopedClock useClock(clock);
  // Each pass asks the pending slips from the last sent to the first: the third and the first answer
  // in the first pass, the second never does.
  Comm().fetchReplies = {ScriptedFetch{.data = UnlockReply("000", "成功", "1")},
                         ScriptedFetch{.result = 1, .error = "[10042]处理中"},
                         ScriptedFetch{.data = UnlockReply("000", "成功", "2")}};
  for (int pass = 2; pass <= 90; ++pass) Comm().fetchReplies.push_back(ScriptedFetch{.result = 1});
  // A 91st pass would find this and fail the batch.
  Comm().fetchReplies.push_back(ScriptedFetch{.result = -1, .error = "多问了一次"});
  json result;
  ASSERT_TRUE(service_->synSdqfxxJs_multi(kUnlockingDjxh, Slips({"S1", "S2", "S3"}), result)) << Error();
  EXPECT_EQ(result, rtl::ParseJson(R"([{"dzsphm":"S3","kkztDm":"1","reCode":"000","reMsg":"成功"},
                                    {"dzsphm":"S1","kkztDm":"2","reCode":"000","reMsg":"成功"}])"));
  ASSERT_EQ(Comm().sent.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Comm().sent[i].taskId, "0118");
  ASSERT_EQ(Comm().fetched.size(), 92u);
  EXPECT_EQ(Comm().fetched[0].serialNo, SentSerial(2));
  EXPECT_EQ(Comm().fetched[1].serialNo, SentSerial(1));
  EXPECT_EQ(Comm().fetched[2].serialNo, SentSerial(0));
  EXPECT_EQ(Comm().fetched.back().serialNo, SentSerial(1));
  EXPECT_EQ(Comm().fetched.back().taskId, "0118");
  // 1000 ms first, then 2000 ms after each of the 90 passes.
  EXPECT_EQ(clock.Elapsed(), 1000u + 90u * 2000u);
}

TEST_F(SbfjnUnlockingTest, BatchSendsEachSlipsMessage) {
  rtl::VirtualClock clock;
  rtl::ScopedClock useClock(clock);
  Comm().fetchReplies = {ScriptedFetch{.data = UnlockReply("000", "成功", "1")}};
  json result;
  ASSERT_TRUE(service_->synSdqfxxJs_multi(kUnlockingDjxh, Slips({"340000000001"}), result)) << Error();
  EXPECT_EQ(rtl::GbkToUtf8(Comm().sent[0].body),
            R"({"yblsh": ")" + SentSerial(0) + R"(","djxh": "10014403000000009","data": ")" +
                rtl::Base64Encode(TaxMlFixture("HXZGZS10305Request.xml")) + R"("})");
  EXPECT_EQ(result.size(), 1u);
  EXPECT_EQ(clock.Elapsed(), 1000u);  // nothing pending after the first pass
}

TEST_F(SbfjnUnlockingTest, BatchEdgeCases) {
  rtl::VirtualClock clock;
  rtl::ScopedClock useClock(clock);
  json result = json::array({"stale"});
  ASSERT_TRUE(service_->synSdqfxxJs_multi(kUnlockingDjxh, json::array(), result));
  EXPECT_EQ(result, json::array());
  EXPECT_TRUE(Comm().sent.empty());
  EXPECT_TRUE(Comm().fetched.empty());
  EXPECT_EQ(clock.Elapsed(), 1000u);

  // Refused at the second send: false at once, nothing asked.
  Comm().refuseSendAfter = 1;
  Comm().sendError = "[19008]登录失效";
  EXPECT_FALSE(service_->synSdqfxxJs_multi(kUnlockingDjxh, Slips({"S1", "S2", "S3"}), result));
  EXPECT_EQ(Error(), "[19008]登录失效");
  EXPECT_EQ(Comm().sent.size(), 2u);
  EXPECT_TRUE(Comm().fetched.empty());

  // A failed fetch ends the batch with the transport's text.
  Comm().Reset();
  Comm().fetchReplies = {ScriptedFetch{.result = -1, .error = "查询失败"}};
  EXPECT_FALSE(service_->synSdqfxxJs_multi(kUnlockingDjxh, Slips({"S1", "S2"}), result));
  EXPECT_EQ(Error(), "查询失败");
  EXPECT_EQ(Comm().fetched.size(), 1u);

  // An answer without "spxx" is an answer with empty texts; one that is no reply fails the batch.
  Comm().Reset();
  Comm().fetchReplies = {ScriptedFetch{.data = TaxMlReplyData("<taxML/>")}};
  ASSERT_TRUE(service_->synSdqfxxJs_multi(kUnlockingDjxh, Slips({"S1"}), result)) << Error();
  EXPECT_EQ(result, rtl::ParseJson(R"([{"dzsphm":"S1","kkztDm":"","reCode":"","reMsg":""}])"));
  Comm().Reset();
  Comm().fetchReplies = {ScriptedFetch{.data = "@@ no reply @@"}};
  EXPECT_FALSE(service_->synSdqfxxJs_multi(kUnlockingDjxh, Slips({"S1"}), result));
  EXPECT_EQ(Error().rfind("反馈报文异常：", 0), 0u);
}

}  // namespace
