// The fee-payment queries, arrears unlocking, the refund-account correction, agency accounts, insurance
// scopes and a natural person end to end THROUGH THE CHILD: Carravel loaded by the host's loader in this
// process, TLS 1 configured for the area so that every post goes through Brannoch, verified against the
// authority of the gateway simulator in this process, which serves the demo scenario; answers that come
// later are followed up on the virtual clock. Neither the day's log nor the pipe log holds any of the
// run's identity numbers, names or account numbers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/ryxx_service_intf.h"
#include "common/intf/sbfjn_service_intf.h"
#include "common/service_accessors.h"
#include "demo_company.h"
#include "expect_not_logged.h"
#include "in_process_host.h"
#include "plugin_service.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "vcl/controls/form.h"
#include "vcl/testing/test_driver.h"

namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using m7test::demo::kDjxh;
using m7test::demo::kNsrsbh;
using m7test::demo::kNsrmc;
using m7test::demo::kPersonName;
using m7test::demo::kPersonIdNumber;
using m7test::demo::kPersonDjxh;
constexpr char kRefundAccount[] = "6214830012345678";
constexpr char kRefundAccountName[] = "赵丽华";
constexpr char kAgencyAccount[] = "44201500400052512345";
// What this program sends or receives that must never reach a log: names, identity numbers and bank
// accounts of the persons, the company, the refund account and the agency.
const std::vector<std::string> kChildPersonalTexts = {kPersonName,        kPersonIdNumber, kRefundAccount,
                                                 kRefundAccountName, kAgencyAccount,  "4000023309200188871",
                                                 "755912345610801",  "陈晓明"};
// The demo's text for any code the message-convert service is asked to translate.
constexpr char kTranslatedCode[] = "该单位尚未在本地区办理社会保险登记，请先办理登记后再申报。";

class PaymentChildTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .plugins = {"libcarravel.so"},
               .differs = {{"SSLMethod", "smTLSv1"}}});
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    firstPost_ = host_->Gateway().Posts().size();
    rtl::ComPtr<common::IKjywrInfo> company = common::GetIKjywrInfo();
    company->SetDjxh(kDjxh);
    company->SetKjywrbm(kNsrsbh);
    company->SetKjywrmc(kNsrmc);
  }
  // Every post of the test signed, decoded, answered and carried by the child (the pipe log names its
  // URL); no log holds personal data.
  void TearDown() override {
    const std::string pipeLog = host_->PipeLogText();
    const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
    for (size_t i = firstPost_; i < posts.size(); ++i) {
      EXPECT_EQ(posts[i].verdict, gateway::SignatureVerdict::kValid) << posts[i].path;
      EXPECT_EQ(posts[i].status, 200) << posts[i].path;
      EXPECT_THAT(pipeLog, HasSubstr(posts[i].path));
    }
    const std::string log = host_->LogText();
    ASSERT_FALSE(log.empty());
    m7test::ExpectNotIn(log, kChildPersonalTexts, "day's log");
    m7test::ExpectNotIn(pipeLog, kChildPersonalTexts, "pipe log");
  }

  static rtl::ComPtr<common::ISbfjnService> Payments() { return common::GetISbfjnService(); }
  static rtl::ComPtr<common::IRyxxServiceIntf> Persons() {
    return m7host::PluginService<common::IRyxxServiceIntf>(host_->Application().Runtime().Library());
  }
  std::vector<gateway::ReceivedPost> PostsTo(const std::string& url) const { return host_->PostsTo(url, firstPost_); }
  // The body of this test's only post to the URL, as the gateway decoded it.
  std::string OnlyBody(const std::string& url) const {
    const auto posts = PostsTo(url);
    EXPECT_EQ(posts.size(), 1u) << url;
    return posts.empty() ? "" : posts[0].plainBody;
  }

  size_t firstPost_ = 0;
};

// A body sent in GBK, as JSON.
json GbkJson(const std::string& body) { return rtl::ParseJson(rtl::GbkToUtf8(body)); }

// The TaxML message inside a body, Base64 of its GBK bytes, in UTF-8.
std::string MessageIn(const std::string& body) {
  return rtl::GbkToUtf8(rtl::Base64Decode(GbkJson(body).value("data", "")).value_or(""));
}

TEST_F(PaymentChildTest, VouchersDeductionsSlipNumbersPaymentDetailsAndArrears) {
  auto payments = Payments();
  ASSERT_NE(payments, nullptr);

  // 0115: the vouchers from gzipped JSON.
  rtl::ComPtr<common::IJfpzyxxCxjgItems> vouchers;
  ASSERT_TRUE(payments->synYhdjfpzyxxCx("2025-12-01", "2025-12-31", vouchers, nullptr)) << payments->GetErrorMsg();
  ASSERT_NE(vouchers, nullptr);
  ASSERT_EQ(vouchers->GetCount(), 2);
  EXPECT_EQ(vouchers->GetJfpzyxxCxjgItem(0)->Get_dzsphm(), "344036251200000011");
  EXPECT_EQ(vouchers->FindByDzsphm("344036251200000012")->Get_tzlx_dm(), "2");
  json body = GbkJson(OnlyBody("dkdj/sbfjn/yhdjfpzcx"));
  EXPECT_EQ(body, json({{"yblsh", body.value("yblsh", "")}, {"djxh", kDjxh}, {"kjrqq", "2025-12-01"}, {"kjrqz", "2025-12-31"}}));

  // 0116: the deduction states of two assessed items.
  const json assessed = json::array({"10014403000012345601", "10014403000012345602"});
  json states;
  ASSERT_TRUE(payments->synYzkkztCx(kDjxh, assessed, states, nullptr, 0)) << payments->GetErrorMsg();
  EXPECT_EQ(states, rtl::ParseJson(R"([{"yzpzxh":"10014403000012345601","mxlist":[
      {"zsxmDm":"10201","kkje":"1680.00","kkztDm":"1","kkrq":"2026-12-15"},
      {"zsxmDm":"10210","kkje":"320.00","kkztDm":"2","kkrq":""}]},
      {"yzpzxh":"10014403000012345602","mxlist":[]}])"));
  const std::string deductionBody = OnlyBody("dkdj/sbfjn/yzkkztcx");
  EXPECT_EQ(GbkJson(deductionBody)["djxh"], kDjxh);
  const std::string deductionMessage = MessageIn(deductionBody);
  EXPECT_THAT(deductionMessage, HasSubstr("SBFZS10300CxyzmxkkztRequest"));
  EXPECT_THAT(deductionMessage, HasSubstr("TaxMLBw_SBFZS_ZS_10300_CxyzmxkkztRequest_V1.0.xsd"));
  EXPECT_THAT(deductionMessage,
              HasSubstr(std::string("<djxh>") + kDjxh +
                        "</djxh><yzpzxhGrid><yzpzxhGridlb><yzpzxh>10014403000012345601</yzpzxh></yzpzxhGridlb>"
                        "<yzpzxhGridlb><yzpzxh>10014403000012345602</yzpzxh></yzpzxhGridlb></yzpzxhGrid></taxML>"));

  // 0117: the slip numbers of the same items.
  json slips;
  ASSERT_TRUE(payments->synDzsphmCx(kDjxh, assessed, slips, nullptr, 0)) << payments->GetErrorMsg();
  ASSERT_EQ(slips.size(), 2u);
  EXPECT_EQ(slips[1]["dzsphm"], "344036251200000012");
  const std::string slipBody = rtl::GbkToUtf8(OnlyBody("dkdj/sbfjn/dzsphmcx"));
  const std::string slipSerial = rtl::ParseJson(slipBody).value("yblsh", "");
  // Members in their order, one blank after each colon, none after the commas.
  EXPECT_EQ(slipBody, R"({"yblsh": ")" + slipSerial +
                          R"(","djxh": "10114403000046211548","data": "10014403000012345601,10014403000012345602"})");

  // 0148: the payment details of two kinds.
  json details;
  ASSERT_TRUE(payments->synJfmxCx(kDjxh, "2026-11-01", "2026-11-30", "2026-12-01", "2026-12-31",
                                  json::array({"01", "02"}), details, nullptr, 0))
      << payments->GetErrorMsg();
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0]["jfje"], "1680.00");
  EXPECT_EQ(details[1]["jfrq"], "2026-12-16");
  const std::string detailBody = rtl::GbkToUtf8(OnlyBody("dkdj/sbfjn/jfmxcx"));
  const std::string detailSerial = rtl::ParseJson(detailBody).value("yblsh", "");
  EXPECT_EQ(detailBody, R"({"yblsh": ")" + detailSerial +
                            R"(","djxh": "10114403000046211548","fkssqq": "2026-11-01","fkssqz": "2026-11-30",)"
                            R"("jfrqq": "2026-12-01","jfrqz": "2026-12-31","jflxDmlb": ["01","02"]})");

  // 0295: the arrears of an item, the reply as the gateway gave it.
  std::string arrears;
  ASSERT_TRUE(payments->synQfCxByYzpzxh(json::array({"10014403000012345602"}), json::array({"14403050100"}), arrears,
                                        "Y", "N"))
      << payments->GetErrorMsg();
  EXPECT_EQ(arrears, R"([{"yzpzxh":"10014403000012345602","zsxmDm":"10210","qfje":"320.00","znj":"1.60"}])");
  body = GbkJson(OnlyBody("dkdj/sbfjn/qfcx"));
  EXPECT_EQ(body, json({{"yblsh", body.value("yblsh", "")},
                        {"djxh", kDjxh},
                        {"zgswskfjdmList", {"14403050100"}},
                        {"isbhykpwjk", "Y"},
                        {"sfjsznj", "N"},
                        {"yzpzxhList", {"10014403000012345602"}}}));
}

// Three slips unlocked one at a time, each answered in its own call: at once, after two follow-ups, and
// refused after one; the refusal is no failure and its text is the translated one.
TEST_F(PaymentChildTest, SingleUnlocksAnsweredInTheCallARefusalIncluded) {
  auto payments = Payments();
  const struct {
    const char* dzsphm;
    const char* reCode;
    const char* reMsg;
    const char* kkztDm;
  } cases[] = {
      {"344036251200000021", "000", "解锁成功", "1"},
      {"344036251200000022", "000", "解锁成功", "1"},
      {"344036251200000023", "E05", kTranslatedCode, "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dzsphm);
    std::string reCode, reMsg, kkztDm;
    ASSERT_TRUE(payments->synSdqfxxJs(kDjxh, c.dzsphm, "14403050000", reCode, reMsg, kkztDm, nullptr, 0))
        << payments->GetErrorMsg();
    EXPECT_EQ(reCode, c.reCode);
    EXPECT_EQ(reMsg, c.reMsg);
    EXPECT_EQ(kkztDm, c.kkztDm);
  }
  const auto sends = PostsTo("dkdj/sbfjn/qfxxjs");
  ASSERT_EQ(sends.size(), 3u);
  for (size_t i = 0; i < sends.size(); ++i) {
    EXPECT_EQ(GbkJson(sends[i].plainBody)["djxh"], kDjxh);
    EXPECT_THAT(MessageIn(sends[i].plainBody),
                HasSubstr(std::string("<dzsphm>") + cases[i].dzsphm +
                          "</dzsphm><skssswjgDm>14403050000</skssswjgDm></taxML>"));
  }
  EXPECT_EQ(PostsTo("dkdj/sbfjn/qfxxjsfk").size(), 1u + 3u + 2u);
}

// The same three slips sent at once: the service follows them up itself, last sent first, and takes the
// answers as they arrive.
TEST_F(PaymentChildTest, ThreeUnlocksSentAtOnce) {
  auto payments = Payments();
  json slips = json::array();
  for (const char* dzsphm : {"344036251200000021", "344036251200000022", "344036251200000023"}) {
    slips.push_back({{"skssswjgDm", "14403050000"}, {"dzsphm", dzsphm}});
  }
  json result;
  ASSERT_TRUE(payments->synSdqfxxJs_multi(kDjxh, slips, result)) << payments->GetErrorMsg();
  std::vector<std::string> order;
  for (const json& answer : result) order.push_back(answer.value("dzsphm", "") + " " + answer.value("reCode", ""));
  EXPECT_EQ(order, (std::vector<std::string>{"344036251200000021 000", "344036251200000023 E05",
                                             "344036251200000022 000"}));
  EXPECT_EQ(PostsTo("dkdj/sbfjn/qfxxjs").size(), 3u);
}

TEST_F(PaymentChildTest, TheRefundAccountIsCorrected) {
  auto payments = Payments();
  const json account = {{"tfsquuid", "TFSQ20251201"}, {"tfyhyywdmc", "招商银行深圳科技园支行"},
                        {"tfyhhh", "308584000013"},  {"tfyhzh", kRefundAccount},
                        {"tfyhzhmc", kRefundAccountName}, {"sbbm", "44030012345"},
                        {"applyertype", "1"}};
  EXPECT_TRUE(payments->synSaveGzTfzh(account, nullptr, 0));
  EXPECT_EQ(payments->GetErrorMsg(), "退费账户更正成功");
  const std::string body = OnlyBody("dkdj/sbfjn/tfzhgz");
  EXPECT_EQ(GbkJson(body)["djxh"], kDjxh);
  const std::string message = MessageIn(body);
  EXPECT_THAT(message, StartsWith("<taxML"));  // no declaration
  EXPECT_THAT(message, HasSubstr("TaxMLBw_SBFZS_ZS_10347_Request_V1.0.xsd"));
  EXPECT_THAT(message, HasSubstr(std::string("   <nsrsbh>") + kNsrsbh + "</nsrsbh>   <nsrmc>" + kNsrmc +
                                 "</nsrmc>   <zhxxGridlb><zhxxGrid>  <tfsquuid>TFSQ20251201</tfsquuid>"
                                 "  <tfyhyywdmc>招商银行深圳科技园支行</tfyhyywdmc>  <tfyhhh>308584000013</tfyhhh>"
                                 "  <tfyhzh>" + kRefundAccount + "</tfyhzh>  <tfyhzhmc>" + kRefundAccountName +
                                 "</tfyhzhmc>  <sbbm>44030012345</sbbm>  <applyertype>1</applyertype> </zhxxGrid>"
                                 "</zhxxGridlb> </taxML>"));
}

// The agency's account is asked for once; the same agency again comes from the service's cache.
TEST_F(PaymentChildTest, AgencyAccountsAreAskedForOnce) {
  auto payments = Payments();
  const json agencies = json::array({{{"sbjbjgDm", "44030500"}, {"swjgDm", "14403050000"}}});
  json accounts;
  ASSERT_TRUE(payments->synZynjgjzhxxCx(agencies, accounts)) << payments->GetErrorMsg();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0]["zynjgjhyhzh"], kAgencyAccount);
  const json body = GbkJson(OnlyBody("dkdj/sbfjn/zynjgjzhcx"));
  EXPECT_EQ(body, json({{"yblsh", body.value("yblsh", "")}, {"djxh", kDjxh}, {"cxList", agencies}}));

  json again;
  ASSERT_TRUE(payments->synZynjgjzhxxCx(agencies, again)) << payments->GetErrorMsg();
  EXPECT_EQ(again, accounts);
  EXPECT_EQ(PostsTo("dkdj/sbfjn/zynjgjzhcx").size(), 1u);
}

// The scopes of a person: of three, the refused ones leave the list and their reasons make the error
// text, last entry first, each ended by CR LF.
TEST_F(PaymentChildTest, InsuranceScopesDropTheRefusedOnes) {
  auto persons = Persons();
  ASSERT_NE(persons, nullptr);
  const json data = {{"commonValues", {{"djxh", kDjxh}}},
                     {"privateValues", {{"P0", {{"djxh", kPersonDjxh}, {"xm", kPersonName}, {"zjhm", kPersonIdNumber}}}}}};
  const struct {
    std::vector<std::string> kept;
    const char* reasons;
  } cases[] = {
      {{"110", "410"}, "该人员已在其他单位参加失业保险\r\n"},
      {{"210"}, "该人员已在其他单位参加工伤保险\r\n该人员已达法定退休年龄\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reasons);
    json scopes;
    ASSERT_TRUE(persons->synJfdjxzfwCx(kDjxh, data, "P0", scopes, nullptr, 0)) << persons->GetErrorMsg();
    std::vector<std::string> kept;
    for (const json& scope : scopes) kept.push_back(scope.value("xzlxDm", ""));
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(persons->GetErrorMsg(), c.reasons);
  }
  // The data object went as Base64 of its GBK JSON text.
  const auto posts = PostsTo("dkdj/ryxx/jfdjxzfwcx");
  ASSERT_EQ(posts.size(), 2u);
  const json body = GbkJson(posts[0].plainBody);
  EXPECT_EQ(body["djxh"], kDjxh);
  EXPECT_EQ(rtl::ParseJson(MessageIn(posts[0].plainBody)), data);
}

// The identity check of one person, answered only after the count-down question (OK goes on waiting);
// the answer's second element names no item of the list and changes nothing.
TEST_F(PaymentChildTest, AnIdentityCheckAnsweredAfterTheCountDown) {
  auto persons = Persons();
  rtl::ComPtr<common::IGzrksfxxItems> list;
  persons->NewGzrksfxxItems(list);
  rtl::ComPtr<common::IGzrksfxxItem> item;
  persons->NewGzrksfxxItem(item);
  item->Set_xm(kPersonName);
  item->Set_zjhm(kPersonIdNumber);
  item->Set_errorCode("-");  // the answer empties it
  item->Set_errorMessage("-");
  list->Add(item.Get());
  std::vector<std::string> questions;
  vcl::driver::TestDriver driver;
  driver.OnNextModal([&](vcl::TCustomForm& dialog) {
    questions.push_back(dialog.ClassName());
    driver.Click(dialog, "btnYes");
  });
  ASSERT_TRUE(persons->synGzrksfxxhc(list.Get(), nullptr)) << persons->GetErrorMsg();
  EXPECT_EQ(questions, (std::vector<std::string>{"TFrmDjs"}));
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(item->Get_errorCode(), "");
  EXPECT_EQ(item->Get_errorMessage(), "");
  const json body = rtl::ParseJson(OnlyBody("dkdj/ryxx/gzrksfxxhc"));  // UTF-8
  EXPECT_EQ(body["data"], json::array({{{"id", "0"}, {"xm", kPersonName}, {"zjhm", kPersonIdNumber}}}));
}

TEST_F(PaymentChildTest, APersonFoundByIdentityNumberHisRegistrationsAndAnAccountReportRoundTrip) {
  auto persons = Persons();
  json found;
  ASSERT_TRUE(persons->synCxZrrdjxx(kDjxh, "", "201", kPersonIdNumber, "156", found, nullptr, 0))
      << persons->GetErrorMsg();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["xm"], kPersonName);
  EXPECT_EQ(found[0]["djxh"], kPersonDjxh);
  const json query = rtl::ParseJson(OnlyBody("dkdj/ryxx/zrrdjxxcx"));  // UTF-8
  EXPECT_EQ(query["qydjxh"], kDjxh);
  EXPECT_EQ(query["zjhm"], kPersonIdNumber);
  json registrations;
  ASSERT_TRUE(persons->synRyshbxfjfdjxxCx(kDjxh, kPersonDjxh, registrations, nullptr, 0)) << persons->GetErrorMsg();
  ASSERT_EQ(registrations["ryjfDjxxList"].size(), 2u);
  EXPECT_EQ(registrations["ryjfDjxxList"][1]["ryjfDjxzList"][0]["zsxmDm"], "10203");
  EXPECT_THAT(MessageIn(OnlyBody("dkdj/ryxx/ryshbxfjfdjxxcx")),
              HasSubstr(std::string("<djxh>") + kPersonDjxh + "</djxh></taxML>"));

  auto payments = Payments();
  json accounts;
  ASSERT_TRUE(payments->synCxnsrckzhbgxx(kDjxh, accounts, true, nullptr, 0)) << payments->GetErrorMsg();
  ASSERT_EQ(accounts.size(), 1u) << accounts.dump();
  rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm> form;
  payments->NewShbxfjfrCkzhzhjbxxForm(form);
  form->Set_nsrsbh(kNsrsbh);
  form->Set_nsrmc(kNsrmc);
  form->Set_jbr("陈晓明");
  rtl::ComPtr<common::IDJNsrckzhzhxxVO> account;
  payments->NewDJNsrckzhzhxxVO(account);
  account->Set_ckzhuuid(accounts[0].value("ckzhuuid", ""));
  account->Set_yhzh(accounts[0].value("yhzh", ""));
  account->Set_zhmc(accounts[0].value("zhmc", ""));
  account->Set_djxh(kDjxh);
  account->Set_yxbz("Y");
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(payments->synBcnsrckzhzhbgxx(kDjxh, "LC0001", "14403050100", form.Get(), account.Get(), 1, progress.Get()))
      << payments->GetErrorMsg();
  // The message in UTF-8, the changed account in the update grid.
  const std::string report = rtl::Base64Decode(GbkJson(OnlyBody("dkdj/sbfjn/ckzhbgbc")).value("data", "")).value_or("");
  EXPECT_THAT(report, HasSubstr("<UpdateShbxfjfrCkzhzhxxGrid><updateShbxfjfrCkzhzhxxGridlb><ckzhuuid>CKZH0001</ckzhuuid>"));
  EXPECT_THAT(report, HasSubstr("<yhzh>4000023309200188871</yhzh>"));
  EXPECT_THAT(report, HasSubstr("<jbr>陈晓明</jbr>"));
}

}  // namespace
