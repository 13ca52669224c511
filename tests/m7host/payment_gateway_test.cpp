// The bank dictionaries, the tripartite agreements, account reports, arrears unlocking and the natural
// persons end to end: Carravel loaded by the host's loader in this process, its services made through
// the host's service library, posting with TLS verified to the gateway simulator in this process, which
// serves the demo scenario; the tasks answered later are followed up on the virtual clock. The area keeps
// its agreements on the core back end. None of the run's identity numbers, names or account numbers
// reaches the day's log.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/ryxx_service_intf.h"
#include "common/intf/sbfjn_service_intf.h"
#include "common/intf/sfxy_service_intf.h"
#include "common/intf/yhxx_service_intf.h"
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

using m7test::demo::kDjxh;
// The scenario's person, the company's accounts and the report's agent.
using m7test::demo::kPersonName;
using m7test::demo::kPersonIdNumber;
using m7test::demo::kPersonDjxh;
constexpr char kOtherName[] = "王小红";
constexpr char kOtherIdNumber[] = "44030619950321002X";
const std::vector<std::string> kPersonalTexts = {kPersonName, kPersonIdNumber, "4000023309200188871", "755912345610801",
                                                 "陈晓明", kOtherName, kOtherIdNumber};

class PaymentGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .plugins = {"libcarravel.so"},
               .differs = {{"EnableHxzgSfxy", "Y"}}});
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    firstPost_ = host_->Gateway().Posts().size();
    common::GetIKjywrInfo()->SetDjxh(kDjxh);
  }

  template <class I>
  static rtl::ComPtr<I> Service() {
    return m7host::PluginService<I>(host_->Application().Runtime().Library());
  }

  // This test's posts to the task URL, bodies decoded.
  std::vector<gateway::ReceivedPost> PostsTo(const std::string& url) const { return host_->PostsTo(url, firstPost_); }

  static void ExpectNoPersonalDataLogged() {
    const std::string log = host_->LogText();
    ASSERT_FALSE(log.empty());
    m7test::ExpectNotIn(log, kPersonalTexts, "day's log");
  }

  size_t firstPost_ = 0;
};

using m7test::demo::GbkBody;

std::vector<std::string> RegionCodes(const std::vector<const common::TXzqhInfo*>& regions) {
  std::vector<std::string> codes;
  for (const common::TXzqhInfo* region : regions) codes.push_back(region->xzqhDm);
  return codes;
}

// One test: the dictionary is the views' shared instance, loaded once for the program; the agreements
// take their names from it.
TEST_F(PaymentGatewayTest, TheDictionaryLoadsWithTheDemoAreaFirstAndNamesTheAgreements) {
  rtl::ComPtr<common::IYhxxServiceIntf> dictionaries = common::GetIYhxxServiceIntf();
  ASSERT_TRUE(dictionaries->GetYhxxpz(kDjxh, nullptr, 0)) << dictionaries->GetErrorMsg();
  const auto loads = PostsTo("dkdj/yhxx/yhxxpzcx");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(GbkBody(loads[0]), json({{"djxh", kDjxh}}));
  // The area's own region, the rest of its province by code, then the other provinces.
  EXPECT_EQ(RegionCodes(dictionaries->GetXzqhInfoList()),
            (std::vector<std::string>{"440300", "440106", "440304", "110102"}));
  ASSERT_EQ(dictionaries->GetXzqhInfoList()[0]->banks.size(), 2u);
  EXPECT_EQ(dictionaries->GetXzqhInfoList()[0]->yhhbDms, (std::vector<std::string>{"102", "308"}));
  std::vector<std::string> kinds;
  for (const common::TYhhbInfo* kind : dictionaries->GetYhhbInfoList()) kinds.push_back(kind->yhhbDm);
  EXPECT_EQ(kinds, (std::vector<std::string>{"102", "105", "308"}));  // by code, whatever their arrival
  std::string name;
  dictionaries->GetXzqhMc("440305", name);  // an unlisted district: its city's name
  EXPECT_EQ(name, "深圳市");
  dictionaries->GetHbMc("156", name);
  EXPECT_EQ(name, "人民币");
  // Loaded once: a second call asks nothing.
  ASSERT_TRUE(dictionaries->GetYhxxpz(kDjxh, nullptr, 0));
  EXPECT_EQ(PostsTo("dkdj/yhxx/yhxxpzcx").size(), 1u);

  auto agreements = Service<common::ISfxyServiceIntf>();
  ASSERT_NE(agreements, nullptr);
  json list;
  ASSERT_TRUE(agreements->GetSfxyLb(kDjxh, list, nullptr, 0)) << agreements->GetErrorMsg();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["sfxyh"], "3244030000001");
  EXPECT_EQ(list[0]["yhhbMc"], "中国工商银行");
  EXPECT_EQ(list[0]["yhyywdMc"], "中国工商银行深圳南山支行");
  EXPECT_EQ(list[1]["yhhbMc"], "招商银行");
  EXPECT_EQ(list[1]["yhyywdMc"], "招商银行深圳科技园支行");
  // The core back end's one task, the listing's operation type, answered after a follow-up.
  const auto sends = PostsTo("dkdj/sfxy/hxzgsfxyqq");
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(GbkBody(sends[0])["czlx"], "1");
  EXPECT_EQ(PostsTo("dkdj/sfxy/hxzgsfxyqqfk").size(), 1u);
  EXPECT_TRUE(PostsTo("dkdj/sfxy/sfxycx").empty());

  // One agreement saved, then checked with the bank: "FDA" is verified, its text as the bank gave it.
  json agreement = list[0];
  agreement.erase("sfxydjuuid");
  std::string sfxydjuuid;
  ASSERT_TRUE(agreements->synSaveSfxyxx(kDjxh, agreement, sfxydjuuid, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(sfxydjuuid, "XYUUID0003");
  agreement["sfxydjuuid"] = sfxydjuuid;
  std::string recode, message;
  ASSERT_TRUE(agreements->synCheckSfxy(kDjxh, agreement, recode, message, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(recode, "FDA");
  EXPECT_EQ(message, "验证通过");
  std::vector<std::string> types;
  for (const auto& post : PostsTo("dkdj/sfxy/hxzgsfxyqq")) types.push_back(GbkBody(post).value("czlx", ""));
  EXPECT_EQ(types, (std::vector<std::string>{"1", "3", "6"}));
  // The saved agreement's account went out inside the message.
  const std::string saved = rtl::Base64Decode(GbkBody(PostsTo("dkdj/sfxy/hxzgsfxyqq")[1]).value("data", "")).value_or("");
  EXPECT_NE(saved.find("4000023309200188871"), std::string::npos) << saved;

  ExpectNoPersonalDataLogged();
}

TEST_F(PaymentGatewayTest, APersonFoundByIdentityNumberThenHisRegistrations) {
  auto persons = Service<common::IRyxxServiceIntf>();
  ASSERT_NE(persons, nullptr);
  json found;
  ASSERT_TRUE(persons->synCxZrrdjxx(kDjxh, "", "201", kPersonIdNumber, "156", found, nullptr, 0)) << persons->GetErrorMsg();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["xm"], kPersonName);
  EXPECT_EQ(found[0]["djxh"], kPersonDjxh);
  const auto queries = PostsTo("dkdj/ryxx/zrrdjxxcx");
  ASSERT_EQ(queries.size(), 1u);
  const json query = rtl::ParseJson(queries[0].plainBody);  // UTF-8
  EXPECT_EQ(query["qydjxh"], kDjxh);
  EXPECT_EQ(query["zjhm"], kPersonIdNumber);
  EXPECT_EQ(query["zjzlDm"], "201");

  json registrations;
  ASSERT_TRUE(persons->synRyshbxfjfdjxxCx(kDjxh, found[0]["djxh"].get<std::string>(), registrations, nullptr, 0))
      << persons->GetErrorMsg();
  ASSERT_EQ(registrations["ryjfDjxxList"].size(), 2u);
  EXPECT_EQ(registrations["ryjfDjxxList"][0]["jfdjuuid"], "JFDJ0001");
  EXPECT_EQ(registrations["ryjfDjxxList"][0]["ryjfDjxzList"].size(), 2u);
  EXPECT_EQ(registrations["ryjfDjxxList"][1]["ryjfDjxzList"][0]["zsxmDm"], "10203");
  EXPECT_EQ(registrations["sbjbjgDm"], "14403050000");
  // The registrations are asked for with the company's number, the person's inside the message.
  const auto asked = PostsTo("dkdj/ryxx/ryshbxfjfdjxxcx");
  ASSERT_EQ(asked.size(), 1u);
  const json body = GbkBody(asked[0]);
  EXPECT_EQ(body["djxh"], kDjxh);
  EXPECT_NE(rtl::Base64Decode(body.value("data", "")).value_or("").find(std::string("<djxh>") + kPersonDjxh + "</djxh>"),
            std::string::npos);

  ExpectNoPersonalDataLogged();
}

// Three locked slips sent at once; the service follows them up itself, last sent first, on the virtual
// clock: the first answered at once, the third refused after one follow-up, the second after two.
TEST_F(PaymentGatewayTest, ThreeUnlocksSentAtOnceAreAnsweredInTheOrderTheyArrive) {
  auto payments = common::GetISbfjnService();
  const json slips = json::array({{{"skssswjgDm", "14403050000"}, {"dzsphm", "344036240300000001"}},
                                  {{"skssswjgDm", "14403050000"}, {"dzsphm", "344036240300000002"}},
                                  {{"skssswjgDm", "14403050000"}, {"dzsphm", "344036240300000003"}}});
  json result;
  ASSERT_TRUE(payments->synSdqfxxJs_multi(kDjxh, slips, result)) << payments->GetErrorMsg();
  ASSERT_EQ(result.size(), 3u) << result.dump();
  std::vector<std::string> order, codes;
  for (const json& answer : result) {
    order.push_back(answer["dzsphm"]);
    codes.push_back(answer["reCode"]);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"344036240300000001", "344036240300000003", "344036240300000002"}));
  EXPECT_EQ(codes, (std::vector<std::string>{"000", "E05", "000"}));
  EXPECT_EQ(result[1]["kkztDm"], "2");
  EXPECT_FALSE(result[1]["reMsg"].get<std::string>().empty());
  // Each slip its own send with its own message; the follow-ups carry the sends' serial numbers only.
  const auto sends = PostsTo("dkdj/sbfjn/qfxxjs");
  ASSERT_EQ(sends.size(), 3u);
  std::vector<std::string> serialNos;
  for (size_t i = 0; i < sends.size(); ++i) {
    const json body = GbkBody(sends[i]);
    EXPECT_EQ(body["djxh"], kDjxh);
    const std::string message = rtl::GbkToUtf8(rtl::Base64Decode(body.value("data", "")).value_or(""));
    EXPECT_NE(message.find(slips[i]["dzsphm"].get<std::string>()), std::string::npos) << message;
    serialNos.push_back(body["yblsh"]);
  }
  const auto fetches = PostsTo("dkdj/sbfjn/qfxxjsfk");
  EXPECT_EQ(fetches.size(), 6u);  // 1 + 3 + 2
  for (const auto& fetch : fetches) {
    const std::string yblsh = rtl::ParseJson(rtl::GbkToUtf8(fetch.plainBody)).value("yblsh", "");
    EXPECT_NE(std::find(serialNos.begin(), serialNos.end(), yblsh), serialNos.end()) << fetch.plainBody;
  }
}

// The company's account report read (only the accounts valid on the virtual clock's day), one account
// changed and reported back with the host's progress window.
TEST_F(PaymentGatewayTest, AnAccountReportRoundTrip) {
  auto payments = common::GetISbfjnService();
  json accounts;
  ASSERT_TRUE(payments->synCxnsrckzhbgxx(kDjxh, accounts, true, nullptr, 0)) << payments->GetErrorMsg();
  ASSERT_EQ(accounts.size(), 1u) << accounts.dump();  // the other closed before the demo's day
  EXPECT_EQ(accounts[0]["ckzhuuid"], "CKZH0001");
  ASSERT_TRUE(payments->synCxnsrckzhbgxx(kDjxh, accounts, false, nullptr, 0)) << payments->GetErrorMsg();
  ASSERT_EQ(accounts.size(), 2u);
  const auto queries = PostsTo("dkdj/sbfjn/ckzhbgcx");
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_EQ(GbkBody(queries[0])["djxh"], kDjxh);

  rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm> form;
  payments->NewShbxfjfrCkzhzhjbxxForm(form);
  form->Set_nsrsbh("91440300MA5FXK7Q2B");
  form->Set_nsrmc("深圳市南山区云帆科技有限公司");
  form->Set_jbr("陈晓明");
  rtl::ComPtr<common::IDJNsrckzhzhxxVO> account;
  payments->NewDJNsrckzhzhxxVO(account);
  account->Set_ckzhuuid(accounts[0]["ckzhuuid"]);
  account->Set_djxh(kDjxh);
  account->Set_yhhbDm(accounts[0]["yhhbDm"]);
  account->Set_yhyywdDm(accounts[0]["yhyywdDm"]);
  account->Set_yhzh(accounts[0]["yhzh"]);
  account->Set_zhmc(accounts[0]["zhmc"]);
  account->Set_yxbz("Y");
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(payments->synBcnsrckzhzhbgxx(kDjxh, "LC0001", "14403050100", form.Get(), account.Get(), 1, progress.Get()))
      << payments->GetErrorMsg();
  const auto reports = PostsTo("dkdj/sbfjn/ckzhbgbc");
  ASSERT_EQ(reports.size(), 1u);
  const json body = GbkBody(reports[0]);
  EXPECT_EQ(body["djxh"], kDjxh);
  const std::string message = rtl::Base64Decode(body.value("data", "")).value_or("");
  // The changed account in the update grid, the other grids empty.
  EXPECT_NE(message.find("<UpdateShbxfjfrCkzhzhxxGrid><updateShbxfjfrCkzhzhxxGridlb><ckzhuuid>CKZH0001</ckzhuuid>"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("<yhzh>4000023309200188871</yhzh>"), std::string::npos);
  EXPECT_NE(message.find("<InsertShbxfjfrCkzhzhxxGrid></InsertShbxfjfrCkzhzhxxGrid>"), std::string::npos);
  EXPECT_NE(message.find("<DeleteShbxfjfrCkzhzhxxGrid></DeleteShbxfjfrCkzhzhxxGrid>"), std::string::npos);
  EXPECT_EQ(PostsTo("dkdj/sbfjn/ckzhbgbcfk").size(), 1u);

  ExpectNoPersonalDataLogged();
}

// The identity check is answered only after more follow-ups than the task's attempts: the count-down
// question comes up once, OK goes on waiting, and the next round brings the answers.
TEST_F(PaymentGatewayTest, TheIdentityCheckIsAnsweredAfterTheCountDown) {
  auto persons = Service<common::IRyxxServiceIntf>();
  rtl::ComPtr<common::IGzrksfxxItems> list;
  persons->NewGzrksfxxItems(list);
  const std::vector<std::pair<std::string, std::string>> checked = {{kPersonName, kPersonIdNumber},
                                                                    {kOtherName, kOtherIdNumber}};
  for (const auto& [xm, zjhm] : checked) {
    rtl::ComPtr<common::IGzrksfxxItem> item;
    persons->NewGzrksfxxItem(item);
    item->Set_xm(xm);
    item->Set_zjhm(zjhm);
    list->Add(item.Get());
  }
  std::vector<std::string> questions;
  vcl::driver::TestDriver driver;
  driver.OnNextModal([&](vcl::TCustomForm& dialog) {
    questions.push_back(dialog.ClassName());
    driver.Click(dialog, "btnYes");
  });
  ASSERT_TRUE(persons->synGzrksfxxhc(list.Get(), nullptr)) << persons->GetErrorMsg();
  EXPECT_EQ(questions, (std::vector<std::string>{"TFrmDjs"}));
  EXPECT_EQ(list->GetGzrksfxxItem(0)->Get_errorCode(), "");
  EXPECT_EQ(list->GetGzrksfxxItem(1)->Get_errorCode(), "E0236");
  EXPECT_EQ(list->GetGzrksfxxItem(1)->Get_errorMessage(), "姓名与身份证号码不一致");
  // One send in UTF-8 with every person by index; three follow-ups, the question, then two more.
  const auto sends = PostsTo("dkdj/ryxx/gzrksfxxhc");
  ASSERT_EQ(sends.size(), 1u);
  const json body = rtl::ParseJson(sends[0].plainBody);
  EXPECT_EQ(body["djxh"], kDjxh);
  EXPECT_EQ(body["data"], json::array({{{"id", "0"}, {"xm", kPersonName}, {"zjhm", kPersonIdNumber}},
                                       {{"id", "1"}, {"xm", kOtherName}, {"zjhm", kOtherIdNumber}}}));
  EXPECT_EQ(PostsTo("dkdj/ryxx/gzrksfxxhcfk").size(), 5u);

  ExpectNoPersonalDataLogged();
}

}  // namespace
