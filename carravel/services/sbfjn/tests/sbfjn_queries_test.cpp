// The fee-payment service's queries: bank-side vouchers ("0115", gzipped data), deduction states
// ("0116"), e-tax-slip numbers ("0117"), payment details ("0148"), arrears by voucher ("0295"), agency
// accounts with their cache ("0312"), and the refund-account correction ("0269").
#include <gtest/gtest.h>

#include "carravel/core/gzip_text.h"
#include "carravel/services/sbfjn/tests/sbfjn_fixture.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"

namespace {

using carravel::testing::kCurrentDjxh;
using carravel::testing::ScriptedReply;
using carravel::testing::RecordingProgress;
using carravel::testing::TaxMlFixture;
using carravel::testing::TaxMlReplyData;
using json = nlohmann::json;

// Drives the fee-payment queries against a scripted gateway: each test queues replies, calls the
// service, then checks the result, the error text, the log and the body that was posted. Replies
// are consumed in the order they were queued, so they must be in place before the call that needs
// them. GoogleTest builds a new fixture for each test, while inside one test posts, log lines and
// the last error text carry over from call to call. Bodies are compared either as parsed JSON,
// where member order does not matter, or as exact text, where spacing and order do.
constexpr char kDjxh[] = "10014403000000009";

// "0115" data: the text in GBK, gzipped, Base64-coded.
std::string PackedVouchers(const std::string& text) {
  // The layers go on from the inside out, so the service has to undo Base64 first, then gzip, then
  // GBK. Skipping the GBK step would still work for ASCII vouchers but break a value such as 汇总.
  return rtl::Base64Encode(carravel::GzipBytes(rtl::Utf8ToGbk(text)));
}

class SbfjnQueriesTest : public carravel::testing::SbfjnTest {};

TEST_F(SbfjnQueriesTest, VouchersFromGzippedDataFillTheList) {
  Answer(PackedVouchers(R"([{"dzsphm":"3400001","tzlx_dm":"1"},{"dzsphm":"3400002","tzlx_dm":"汇总"}])"));
  auto progress = rtl::MakeCom<RecordingProgress>();
  int32_t positionAtPost = -1;
  // The hook runs during the post and captures locals by reference. It stays installed for the
  // second call below, which is fine because progress and positionAtPost live until the test ends.
  Comm().onPost = [&] { positionAtPost = progress->position; };
  rtl::ComPtr<common::IJfpzyxxCxjgItems> items;
  ASSERT_TRUE(service_->synYhdjfpzyxxCx("2026-01-01", "2026-01-31", items, progress.Get())) << Error();
  EXPECT_EQ(Error(), "");
  ASSERT_EQ(items->GetCount(), 2);
  EXPECT_EQ(items->GetJfpzyxxCxjgItem(1)->Get_tzlx_dm(), "汇总");
  EXPECT_EQ(items->FindByDzsphm("3400001")->Get_tzlx_dm(), "1");
  // The lookup needs the whole number: 340000 is a prefix of both vouchers and still finds
  // nothing.
  EXPECT_EQ(items->FindByDzsphm("340000"), nullptr);
  // With two items the valid indexes are 0 and 1, and the first index past the end gives null.
  EXPECT_EQ(items->GetJfpzyxxCxjgItem(2), nullptr);
  EXPECT_EQ(progress->shown, std::vector<std::string>{"正在处理，请稍等|100|进度"});
  EXPECT_EQ(positionAtPost, 20);
  EXPECT_EQ(progress->closed, 1);
  const auto& posted = Comm().posted.back();
  EXPECT_EQ(posted.taskId, "0115");
  // Comparing parsed JSON leaves member order free. The call takes no djxh, so the body must carry
  // the current one set by the fixture's constructor.
  EXPECT_EQ(rtl::ParseJson(PostedText()),
            json({{"yblsh", posted.serialNo}, {"djxh", kCurrentDjxh}, {"kjrqq", "2026-01-01"}, {"kjrqz", "2026-01-31"}}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"Enter:TSbfjnService.synYhdjfpzyxxCx",
                                             "Leave:TSbfjnService.synYhdjfpzyxxCx"}));

  // The caller's list is emptied and filled again.
  Answer(PackedVouchers(R"([{"dzsphm":"3400003"}])"));
  // The second reference keeps the first list alive, so a newly created list could not land at the
  // same address and make the pointer comparison pass by chance.
  rtl::ComPtr<common::IJfpzyxxCxjgItems> same = items;
  ASSERT_TRUE(service_->synYhdjfpzyxxCx("2026-02-01", "2026-02-28", items, nullptr));
  EXPECT_EQ(items.Get(), same.Get());
  // One item, not three: the two vouchers of the first call are gone.
  ASSERT_EQ(items->GetCount(), 1);
  EXPECT_EQ(items->GetJfpzyxxCxjgItem(0)->Get_dzsphm(), "3400003");
}

TEST_F(SbfjnQueriesTest, VoucherRepliesThatCannotBeRead) {
  const std::string failed = "[银行端缴费凭证有效性查询]解析反馈报文失败";
  // The cases follow the decoding steps, each passing the earlier steps and failing at the next:
  // Base64, gzip, JSON syntax, then the array check. The first two errors end in detail from the
  // decoder, so only their start is fixed.
  const struct {
    const char* name;
    std::string data;
    std::string error;
    bool whole;  // the whole text, else its start
  } cases[] = {
      {"no Base64", "不是Base64", failed + "：", false},
      {"no gzip", rtl::Base64Encode("plain"), failed + "：", false},
      {"no JSON", PackedVouchers("not json"), failed, true},
      {"no array", PackedVouchers(R"({"dzsphm":"1"})"), failed + "：返回数据不是JSON数组", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing, the front line checked below would be the first case's, and the later
    // cases would prove nothing about their own log.
    fixture_.host.library->debugger->lines.clear();
    auto progress = rtl::MakeCom<RecordingProgress>();
    Answer(c.data);
    rtl::ComPtr<common::IJfpzyxxCxjgItems> items;
    EXPECT_FALSE(service_->synYhdjfpzyxxCx("2026-01-01", "2026-01-31", items, progress.Get()));
    if (c.whole) {
      EXPECT_EQ(Error(), c.error);
    } else {
      EXPECT_EQ(Error().rfind(c.error, 0), 0u) << Error();
    }
    // The early return must still close the progress exactly once, or the window would stay open
    // after a failure.
    EXPECT_EQ(progress->closed, 1);
    // Back at once: no leave line.
    EXPECT_EQ(Log().front(), "Enter:TSbfjnService.synYhdjfpzyxxCx");
    EXPECT_NE(Log().back(), "Leave:TSbfjnService.synYhdjfpzyxxCx");
  }
  // A transport failure passes its own text on without the parsing prefix, so a caller can tell
  // the two apart.
  FailPost("网络不通");
  rtl::ComPtr<common::IJfpzyxxCxjgItems> items;
  EXPECT_FALSE(service_->synYhdjfpzyxxCx("2026-01-01", "2026-01-31", items, nullptr));
  EXPECT_EQ(Error(), "网络不通");
}

TEST_F(SbfjnQueriesTest, DeductionStatesOfVouchers) {
  // The first voucher has two detail rows and the second has no detail grid, which must give an
  // empty mxlist, not a missing member. The escaped ampersand must come back as a plain one in
  // P&2.
  Answer(TaxMlReplyData(
      "<taxML><cljg>01</cljg><yzpzxhGrid>"
      "<yzpzxhGridlb><yzpzxh>P1</yzpzxh><kkmxxxGrid><kkmxxxGridlb><kkzt>1</kkzt></kkmxxxGridlb>"
      "<kkmxxxGridlb><kkzt>2</kkzt></kkmxxxGridlb></kkmxxxGrid></yzpzxhGridlb>"
      "<yzpzxhGridlb><yzpzxh>P&amp;2</yzpzxh></yzpzxhGridlb></yzpzxhGrid></taxML>"));
  auto progress = rtl::MakeCom<RecordingProgress>();
  json result;
  ASSERT_TRUE(service_->synYzkkztCx(kDjxh, json::array({"P1", "P&2"}), result, progress.Get(), 100)) << Error();
  const auto& posted = Comm().posted.back();
  EXPECT_EQ(posted.taskId, "0116");
  // Of the 100 steps granted, the post itself gets 60 and the service moves the other 40 around
  // it.
  EXPECT_EQ(posted.step, 60);
  EXPECT_EQ(progress->position, 100);  // 20 before, 60 over the call, 20 after
  // This is an exact text match, including the space after each colon, and the message inside must
  // equal the stored XML byte for byte before Base64.
  EXPECT_EQ(PostedText(), R"({"yblsh": ")" + posted.serialNo + R"(","djxh": "10014403000000009","data": ")" +
                              rtl::Base64Encode(TaxMlFixture("SBFZS10300CxyzmxkkztRequest.xml")) + R"("})");
  EXPECT_EQ(result, rtl::ParseJson(R"([{"yzpzxh":"P1","mxlist":[{"kkzt":"1"},{"kkzt":"2"}]},
                                    {"yzpzxh":"P&2","mxlist":[]}])"));
}

TEST_F(SbfjnQueriesTest, DeductionStateRefusalsAndFailures) {
  json result;
  // No URL is set for the task yet, so the reply's own cwxx becomes the error and no second reply
  // is needed.
  Answer(TaxMlReplyData("<taxML><cljg>02</cljg><cwxx>凭证不存在</cwxx></taxML>"));
  EXPECT_FALSE(service_->synYzkkztCx(kDjxh, json::array({"P1"}), result, nullptr, 0));
  EXPECT_EQ(Error(), "凭证不存在");

  // The gateway's own wording for the code, where the task table names the module.
  Comm().taskUrls["0116"] = "dkdj/sbfjn/yzkkztcx";
  Answer(TaxMlReplyData("<taxML><cljg>02</cljg><cwxx>凭证不存在</cwxx></taxML>"));
  // This second reply answers the follow-up post, task 0232, whose text replaces the cwxx of the
  // first.
  Comm().replies.push_back(ScriptedReply{.data = "应征凭证不存在，请核实"});
  EXPECT_FALSE(service_->synYzkkztCx(kDjxh, json::array({"P1"}), result, nullptr, 0));
  EXPECT_EQ(Error(), "应征凭证不存在，请核实");
  EXPECT_EQ(Comm().posted.back().taskId, "0232");

  Answer(TaxMlReplyData("<taxML><cljg>01</cljg></taxML>"));
  // The code 01 passes the refusal check, so the failure comes from the missing grid and no
  // wording is asked for.
  EXPECT_FALSE(service_->synYzkkztCx(kDjxh, json::array({"P1"}), result, nullptr, 0));
  EXPECT_EQ(Error(), "反馈报文缺少<yzpzxhGrid>。");

  Answer("不是Base64");
  EXPECT_FALSE(service_->synYzkkztCx(kDjxh, json::array({"P1"}), result, nullptr, 0));
  EXPECT_EQ(Error(), "反馈报文异常：返回报文不是Base64编码");
  // The log names the parsing step, which separates an unreadable reply from the failed call
  // below.
  EXPECT_EQ(fixture_.host.Errors().back(), "[TSbfjnService.synYzkkztCx.ParseResponse]异常：返回报文不是Base64编码");

  Comm().raiseOnPost = "断开";
  EXPECT_FALSE(service_->synYzkkztCx(kDjxh, json::array({"P1"}), result, nullptr, 0));
  // Here the exception's text goes only to the log, and the caller gets a fixed sentence.
  EXPECT_EQ(Error(), "查询应征明细扣款状态异常。");
  EXPECT_EQ(fixture_.host.Errors().back(), "[TSbfjnService.synYzkkztCx]异常：断开");
}

TEST_F(SbfjnQueriesTest, SlipNumbersGoJoinedByCommas) {
  // One number gets no comma, and an empty list is still posted, with empty data.
  const struct {
    json numbers;
    const char* data;
  } cases[] = {{json::array({"P1", "P2"}), "P1,P2"}, {json::array({"P1"}), "P1"}, {json::array(), ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    Answer(R"({"P1":"3400001"})");
    json result;
    ASSERT_TRUE(service_->synDzsphmCx(kDjxh, c.numbers, result, nullptr, 7)) << Error();
    const auto& posted = Comm().posted.back();
    EXPECT_EQ(posted.taskId, "0117");
    EXPECT_EQ(posted.step, 7);
    // The call passes kDjxh, ending in 9, but the expected body has a djxh ending in 1: the
    // argument does not decide what is sent.
    EXPECT_EQ(PostedText(),
              R"({"yblsh": ")" + posted.serialNo + R"(","djxh": "10014403000000001","data": ")" + c.data + R"("})");
    EXPECT_EQ(result, json({{"P1", "3400001"}}));
  }
  Answer("{\"x\":");
  json result;
  EXPECT_FALSE(service_->synDzsphmCx(kDjxh, json::array({"P1"}), result, nullptr, 0));
  // The reply is five bytes long, so the parser reports the end of input at byte 6, counted from
  // 1.
  EXPECT_EQ(Error(), "电子税票号码查询失败：返回报文不是JSON：JSON parse error 101 at byte 6");
}

TEST_F(SbfjnQueriesTest, PaymentDetailsCarryTheKindsAsAnArray) {
  Answer(R"([{"jfje":"100.00"}])");
  json result;
  ASSERT_TRUE(service_->synJfmxCx(kDjxh, "2026-01-01", "2026-01-31", "2026-02-01", "2026-02-28",
                                  json::array({"01", "\"引号\""}), result, nullptr, 3))
      << Error();
  const auto& posted = Comm().posted.back();
  EXPECT_EQ(posted.taskId, "0148");
  // The kinds must go as a real JSON array with inner quotes escaped; the value with quotation
  // marks would otherwise break the body.
  EXPECT_EQ(PostedText(), R"({"yblsh": ")" + posted.serialNo +
                              R"(","djxh": "10014403000000009","fkssqq": "2026-01-01","fkssqz": "2026-01-31",)"
                              R"("jfrqq": "2026-02-01","jfrqz": "2026-02-28","jflxDmlb": ["01","\"引号\""]})");
  EXPECT_EQ(result, rtl::ParseJson(R"([{"jfje":"100.00"}])"));

  Comm().raiseOnPost = "断开";
  EXPECT_FALSE(service_->synJfmxCx(kDjxh, "", "", "", "", json::array(), result, nullptr, 0));
  // Unlike the deduction-state query, this one hands the exception's own text to the caller.
  EXPECT_EQ(Error(), "断开");
  EXPECT_EQ(fixture_.host.Errors().back(), "[TSbfjnService.synJfmxCx]异常：断开");
}

TEST_F(SbfjnQueriesTest, ArrearsByVoucherHandOverTheReplyAsText) {
  Answer(R"({"qfxx":[]})");
  std::string reply;
  ASSERT_TRUE(service_->synQfCxByYzpzxh(json::array({"P1"}), json::array({"14403050100"}), reply, "Y", "N"));
  EXPECT_EQ(reply, R"({"qfxx":[]})");
  const auto& posted = Comm().posted.back();
  EXPECT_EQ(posted.taskId, "0295");
  EXPECT_EQ(posted.progress, nullptr);
  // A braced list holding one string builds a one-element array here, so both list members are
  // expected as arrays even for a single value.
  EXPECT_EQ(rtl::ParseJson(PostedText()), json({{"yblsh", posted.serialNo},
                                             {"djxh", kCurrentDjxh},
                                             {"zgswskfjdmList", {"14403050100"}},
                                             {"isbhykpwjk", "Y"},
                                             {"sfjsznj", "N"},
                                             {"yzpzxhList", {"P1"}}}));
  FailPost("网络不通");
  EXPECT_FALSE(service_->synQfCxByYzpzxh(json::array(), json::array(), reply, "", ""));
  EXPECT_EQ(Error(), "网络不通");
}

TEST_F(SbfjnQueriesTest, AgencyAccountsAreAskedOncePerPair) {
  // The request and the reply name the same pair differently: sbjbjgDm and swjgDm going out,
  // sbjbjg_dm and skssswjg_dm coming back. The cache has to match across both spellings.
  const json first = rtl::ParseJson(R"([{"sbjbjgDm":"J1","swjgDm":"S1"},{"sbjbjgDm":"J2","swjgDm":"S1"}])");
  Answer(R"([{"skssswjg_dm":"S1","sbjbjg_dm":"J1","zynjgjhyhzh":"A1"},
             {"skssswjg_dm":"S1","sbjbjg_dm":"J2","zynjgjhyhzh":"A2"}])");
  json result;
  ASSERT_TRUE(service_->synZynjgjzhxxCx(first, result)) << Error();
  EXPECT_EQ(result.size(), 2u);
  const auto& posted = Comm().posted.back();
  EXPECT_EQ(posted.taskId, "0312");
  EXPECT_EQ(rtl::ParseJson(PostedText()), json({{"yblsh", posted.serialNo}, {"djxh", kCurrentDjxh}, {"cxList", first}}));

  // The same pair again: from the cache, nothing asked.
  ASSERT_TRUE(service_->synZynjgjzhxxCx(rtl::ParseJson(R"([{"sbjbjgDm":"J2","swjgDm":"S1"}])"), result));
  // The count is still 1, so the second call posted nothing.
  EXPECT_EQ(Comm().posted.size(), 1u);
  EXPECT_EQ(result, rtl::ParseJson(R"([{"skssswjg_dm":"S1","sbjbjg_dm":"J2","zynjgjhyhzh":"A2"}])"));

  // A known and a new pair: only the new one is asked; cached accounts come first.
  Answer(R"([{"skssswjg_dm":"S2","sbjbjg_dm":"J1","zynjgjhyhzh":"A3"}])");
  ASSERT_TRUE(service_->synZynjgjzhxxCx(rtl::ParseJson(R"([{"sbjbjgDm":"J3","swjgDm":"S2"},{"sbjbjgDm":"J1","swjgDm":"S1"}])"),
                                        result));
  EXPECT_EQ(rtl::ParseJson(PostedText())["cxList"], rtl::ParseJson(R"([{"sbjbjgDm":"J3","swjgDm":"S2"}])"));
  // The cached A1 leads although its pair was second in the request. J1 now has accounts under
  // both S1 and S2, so the agency alone cannot be the cache key.
  EXPECT_EQ(result, rtl::ParseJson(R"([{"skssswjg_dm":"S1","sbjbjg_dm":"J1","zynjgjhyhzh":"A1"},
                                    {"skssswjg_dm":"S2","sbjbjg_dm":"J1","zynjgjhyhzh":"A3"}])"));

  Answer(R"({"not":"an array"})");
  // The pair must be one not asked before; a cached pair would be answered without reading the bad
  // reply.
  EXPECT_FALSE(service_->synZynjgjzhxxCx(rtl::ParseJson(R"([{"sbjbjgDm":"J9","swjgDm":"S9"}])"), result));
  EXPECT_EQ(Error(), "返回数据不是JSON数组");
}

TEST_F(SbfjnQueriesTest, RefundAccountCorrection) {
  auto company = common::GetIKjywrInfo();
  company->SetKjywrbm("91440300KJYWR0001");
  company->SetKjywrmc("深圳扣缴&代理");
  const json account = {{"tfsquuid", "T-1"},      {"tfyhyywdmc", "招商银行南山支行"}, {"tfyhhh", "308584000013"},
                        {"tfyhzh", "6225880000000001"}, {"tfyhzhmc", "赵六"},          {"applyertype", "1"}};
  // Success also leaves a text in the error message, so callers must go by the return value. With
  // an empty message, as for 0003, the colon is dropped too.
  const struct {
    std::string code;
    std::string message;
    bool succeeds;
    std::string error;
  } cases[] = {
      {"0001", "", true, "退费账户更正成功"},
      {"0002", "账户无效", false, "退费账户更正失败：账户无效"},
      {"0003", "", false, "退费账户更正失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Answer(TaxMlReplyData("<taxML><code>" + c.code + "</code><message>" + c.message + "</message></taxML>"));
    EXPECT_EQ(service_->synSaveGzTfzh(account, nullptr, 4), c.succeeds);
    EXPECT_EQ(Error(), c.error);
    const auto& posted = Comm().posted.back();
    EXPECT_EQ(posted.taskId, "0269");
    EXPECT_EQ(posted.step, 4);
    // All three cases expect the same stored message; only the reply differs between them.
    EXPECT_EQ(PostedText(), R"({"yblsh": ")" + posted.serialNo + R"(","djxh": "10014403000000001","data": ")" +
                                rtl::Base64Encode(TaxMlFixture("SBFZSZS10347Request.xml")) + R"("})");
  }

  Answer("不是Base64");
  EXPECT_FALSE(service_->synSaveGzTfzh(account, nullptr, 0));
  EXPECT_EQ(Error(), "反馈报文异常：返回报文不是Base64编码");
  EXPECT_EQ(fixture_.host.Errors().back(), "[TSbfjnService.synSaveGzTfzh.ParseResponse]异常：返回报文不是Base64编码");

  // A name the local code page cannot hold: nothing is sent.
  const size_t sentBefore = Comm().posted.size();
  json unwritable = account;
  // GBK has no code for the emoji, so the request fails while it is being built, before any post.
  unwritable["tfyhzhmc"] = "赵六😀";
  EXPECT_FALSE(service_->synSaveGzTfzh(unwritable, nullptr, 0));
  EXPECT_EQ(Error(), "报文处理出错：请求报文含有本地代码页无法表示的字符");
  EXPECT_EQ(fixture_.host.Errors().back(), "[BuildRequest]请求报文含有本地代码页无法表示的字符");
  EXPECT_EQ(Comm().posted.size(), sentBefore);

  // Another exception is logged without the usual words and leaves the error text as it was.
  Comm().raiseOnPost = "断开";
  EXPECT_FALSE(service_->synSaveGzTfzh(account, nullptr, 0));
  EXPECT_EQ(Error(), "报文处理出错：请求报文含有本地代码页无法表示的字符");
  EXPECT_EQ(fixture_.host.Errors().back(), "[TSbfjnService.synSaveGzTfzh]断开");
  // The log is not cleared in this test, so this covers every call above, failures included. The
  // company name is cut before its ampersand, so it would be found whether that is escaped or not.
  ExpectLogWithout({"6225880000000001", "赵六", "深圳扣缴"});
}

}  // namespace
