// The tripartite agreements on the collection subsystem end to end: Carravel loaded by the host's loader
// in this process, the agreement service reached through the views' accessor, posting with TLS verified
// to the gateway simulator in this process, which serves the demo scenario; every task is answered on its
// follow-up, on the virtual clock. The host's company is in area "50" and the regional option
// "EnableHxzgSfxy" is not set, so the service takes a task per operation and asks its list with "dyfs" "WS".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/sfxy_service_intf.h"
#include "common/intf/yhxx_service_intf.h"
#include "common/service_accessors.h"
#include "rtl/base64.h"
#include "sfxy_gateway_suite.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr char kCollectionDjxh[] = "10115001030000123456";

class SfxyCollectionGatewayTest : public m7test::SfxyGatewaySuite {
protected:
  // No "EnableHxzgSfxy": the collection subsystem.
  static void SetUpTestSuite() { StartSfxyHost(M7_SOURCE_DIR "/tests/m7host/data/sfxy_area50_host.json", {}); }
};

// The agreement the tests save, update, check and revoke.
json NewAgreement() { return m7test::SfxyTestAgreement(kCollectionDjxh, "15001030000"); }

TEST_F(SfxyCollectionGatewayTest, ListsTheAgreementsNamedAsTheDictionaryNamesThem) {
  rtl::ComPtr<common::IYhxxServiceIntf> dictionaries = common::GetIYhxxServiceIntf();
  ASSERT_TRUE(dictionaries->GetYhxxpz(kCollectionDjxh, nullptr, 0)) << dictionaries->GetErrorMsg();
  rtl::ComPtr<common::ISfxyServiceIntf> agreements = common::GetISfxyServiceIntf();
  json list;
  ASSERT_TRUE(agreements->GetSfxyLb(kCollectionDjxh, list, nullptr, 0)) << agreements->GetErrorMsg();
  ASSERT_EQ(list.size(), 1u) << list.dump();
  EXPECT_EQ(list[0]["sfxyh"], "3244030000001");
  // The subsystem names the bank and branch itself; the names are the dictionary's for the codes.
  std::string yhhbMc, yhyywdMc;
  dictionaries->GetYhhbMc(list[0]["yhhbDm"], yhhbMc);
  dictionaries->GetYhyywdMc(list[0]["yhyywdDm"], yhyywdMc);
  EXPECT_EQ(yhhbMc, "中国工商银行");
  EXPECT_EQ(yhyywdMc, "中国工商银行深圳南山支行");
  EXPECT_EQ(list[0]["yhhbMc"], yhhbMc);
  EXPECT_EQ(list[0]["yhyywdMc"], yhyywdMc);

  // The list's own task, the company as "kjywrdjxh", "WS" in area "50"; nothing to the core back end.
  const ordered_json body = OnlyBodyTo("dkdj/sfxy/sfxycx");
  EXPECT_EQ(MemberNames(body), (std::vector<std::string>{"yblsh", "kjywrdjxh", "dyfs"}));
  EXPECT_EQ(body.value("kjywrdjxh", ""), kCollectionDjxh);
  EXPECT_EQ(body.value("dyfs", ""), "WS");
  EXPECT_EQ(PostsTo("dkdj/sfxy/sfxycxfk").size(), 1u);
  EXPECT_TRUE(PostsTo("dkdj/sfxy/hxzgsfxyqq").empty());
}

// A new number, the agreement saved under it and checked with the bank: "FDA" is verified, the bank's text
// as given.
TEST_F(SfxyCollectionGatewayTest, ANewAgreementIsNumberedSavedAndChecked) {
  rtl::ComPtr<common::ISfxyServiceIntf> agreements = common::GetISfxyServiceIntf();
  std::string sfxyh;
  ASSERT_TRUE(agreements->synProduceSfxy(kCollectionDjxh, "15001030000", sfxyh, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(sfxyh, "3244030000003");
  const ordered_json numbered = OnlyBodyTo("dkdj/sfxy/sfxyhsc");
  EXPECT_EQ(MemberNames(numbered), (std::vector<std::string>{"yblsh", "djxh", "skssswjgDm"}));
  EXPECT_EQ(numbered.value("skssswjgDm", ""), "15001030000");

  json agreement = NewAgreement();
  agreement["sfxyh"] = sfxyh;
  const json unsaved = agreement;
  std::string sfxydjuuid, recode, message;
  ASSERT_TRUE(agreements->synSaveSfxyxx(kCollectionDjxh, agreement, sfxydjuuid, nullptr, 0)) << agreements->GetErrorMsg();
  agreement["sfxydjuuid"] = sfxydjuuid;
  ASSERT_TRUE(agreements->synCheckSfxy(kCollectionDjxh, agreement, recode, message, nullptr, 0)) << agreements->GetErrorMsg();
  // The saved one's registration uuid, then the check's code and text.
  EXPECT_EQ((std::vector<std::string>{sfxydjuuid, recode, message}),
            (std::vector<std::string>{"XYUUID0003", "FDA", "验证通过"}));

  const ordered_json saved = OnlyBodyTo("dkdj/sfxy/sfxybc");
  EXPECT_EQ(MemberNames(saved), (std::vector<std::string>{"yblsh", "djxh", "data"}));
  EXPECT_EQ(saved.value("djxh", ""), kCollectionDjxh);
  m7test::ExpectAgreementMessage(saved, "HXZGZS00039Request", "TaxMLBw_SBFZS_ZS_00039_Request_V1.0.xsd", unsaved);
  m7test::ExpectAgreementMessage(OnlyBodyTo("dkdj/sfxy/sfxyyz"), "HXZGZS00041Request",
                                 "TaxMLBw_SBFZS_ZS_00041_Request_V1.0.xsd", agreement);
  EXPECT_TRUE(PostsTo("dkdj/sfxy/hxzgsfxyqq").empty());
}

// Update, revoke and void, each on its own task (the update's id has five characters), answered on its
// follow-up; "FBD" is a revoked agreement, the bank's text as given.
TEST_F(SfxyCollectionGatewayTest, AnAgreementIsUpdatedRevokedAndVoided) {
  rtl::ComPtr<common::ISfxyServiceIntf> agreements = common::GetISfxyServiceIntf();
  json agreement = NewAgreement();
  agreement["sfxydjuuid"] = "XYUUID0003";
  agreement["jkzh"] = "6222021001122334455";
  std::string message;
  ASSERT_TRUE(agreements->synUpdateSfxyxx(kCollectionDjxh, agreement, message, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(message, "三方协议更新成功");
  EXPECT_EQ(PostsTo("dkdj/sfxy/sfxygxfk").size(), 2u);  // answered on the second follow-up

  std::string recode;
  ASSERT_TRUE(agreements->synRevokeSfxy(kCollectionDjxh, agreement, recode, message, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(recode, "FBD");
  EXPECT_EQ(message, "撤销成功");

  ASSERT_TRUE(agreements->synDeleteSfxy(kCollectionDjxh, "15001030001", "XYUUID0003", message, nullptr, 0))
      << agreements->GetErrorMsg();
  EXPECT_EQ(message, "三方协议作废成功");

  const struct {
    const char* url;
    const char* messageType;
    const char* schemaFile;
  } sent[] = {{"dkdj/sfxy/sfxygx", "HXZGZS00193Request", "TaxMLBw_SBFZS_ZS_00193_Request_V1.0.xsd"},
              {"dkdj/sfxy/sfxychx", "HXZGZS00042Request", "TaxMLBw_SBFZS_ZS_00042_Request_V1.0.xsd"}};
  for (const auto& s : sent) {
    SCOPED_TRACE(s.url);
    const ordered_json body = OnlyBodyTo(s.url);
    EXPECT_EQ(MemberNames(body), (std::vector<std::string>{"yblsh", "djxh", "data"}));
    m7test::ExpectAgreementMessage(body, s.messageType, s.schemaFile, agreement);
  }
  const ordered_json voided = OnlyBodyTo("dkdj/sfxy/sfxyzf");
  EXPECT_EQ(MemberNames(voided), (std::vector<std::string>{"yblsh", "djxh", "zfrDm", "sfxydjuuid"}));
  EXPECT_EQ(voided.value("zfrDm", ""), "15001030001");
  EXPECT_EQ(voided.value("sfxydjuuid", ""), "XYUUID0003");
  EXPECT_TRUE(PostsTo("dkdj/sfxy/hxzgsfxyqq").empty());

  // Neither the accounts nor their holder's name reach the day's log.
  ExpectNotLogged({NewAgreement().value("jkzh", ""), agreement.value("jkzh", ""), agreement.value("jkzhmc", "")});
}

// The annuity flag has one task whatever the back end; its reply is handed out still coded.
TEST_F(SfxyCollectionGatewayTest, TheAnnuityFlagIsUpdatedOnItsOwnTask) {
  rtl::ComPtr<common::ISfxyServiceIntf> agreements = common::GetISfxyServiceIntf();
  std::string reply;
  ASSERT_TRUE(agreements->synGxXgsfxynjbz(kCollectionDjxh, "XYUUID0001", "0", reply)) << agreements->GetErrorMsg();
  EXPECT_EQ(rtl::Base64Decode(reply).value_or(""), "职业年金标志修改成功");
  const ordered_json body = OnlyBodyTo("dkdj/sfxy/xgsfxynjbz");
  EXPECT_EQ(MemberNames(body), (std::vector<std::string>{"djxh", "sfxydjuuid", "yblsh", "yzbz"}));
  EXPECT_EQ(body.value("sfxydjuuid", ""), "XYUUID0001");
  EXPECT_EQ(body.value("yzbz", ""), "0");
  EXPECT_EQ(PostsTo("dkdj/sfxy/xgsfxynjbzfk").size(), 1u);
}

}  // namespace
