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
#include "gateway/gateway_coding.h"
#include "in_process_host.h"
#include "rtl/encoding.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr char kDjxh[] = "10115001030000123456";
constexpr char kAccount[] = "4000023309200188871";
constexpr char kAccountName[] = "深圳市南山区云帆科技有限公司";

// The members of the agreement record, in the order every agreement message carries them.
const std::vector<std::string> kRecordMembers = {
    "sfxydjuuid", "pkbz",       "djxh",     "skssswjgDm", "sfxyh",    "yhhbDm", "qsyhhh", "khyhhh", "jkzh",
    "jkzhmc",     "sfxyyztgRq", "xzqhszDm", "yhyywdDm",   "sfxyztDm", "sfxyyzxx", "lrrDm", "xgrDm",  "nsrsbh"};

class SfxyCollectionGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/tests/m7host/data/sfxy_area50_host.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .plugins = {"libcarravel.so"},
               .differs = {}});  // no "EnableHxzgSfxy": the collection subsystem
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    firstPost_ = host_->Gateway().Posts().size();
  }

  // This test's posts to the task URL.
  std::vector<gateway::ReceivedPost> PostsTo(const std::string& url) const { return host_->PostsTo(url, firstPost_); }

  // The one body this test sent to the task URL (GBK), its members in the order sent.
  ordered_json OnlyBodyTo(const std::string& url) const {
    const auto posts = PostsTo(url);
    EXPECT_EQ(posts.size(), 1u) << url;
    return posts.empty() ? ordered_json::object() : ordered_json::parse(rtl::GbkToUtf8(posts[0].plainBody));
  }

  static std::vector<std::string> MemberNames(const ordered_json& body) {
    std::vector<std::string> names;
    for (const auto& member : body.items()) names.push_back(member.key());
    return names;
  }

  size_t firstPost_ = 0;
};

// The agreement the tests save, update, check and revoke: the scenario's listed one under a new number.
json NewAgreement() {
  return {{"pkbz", "Y"},
          {"djxh", kDjxh},
          {"skssswjgDm", "15001030000"},
          {"sfxyh", "3244030000003"},
          {"yhhbDm", "102"},
          {"qsyhhh", "102584002017"},
          {"khyhhh", "102584002017"},
          {"jkzh", kAccount},
          {"jkzhmc", kAccountName},
          {"xzqhszDm", "500103"},
          {"yhyywdDm", "102584002017"},
          {"yhhbMc", "中国工商银行"}};
}

// The text cut at every CR LF; a text ending in CR LF ends in "".
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The agreement message a body carries: UTF-8 lines ending in CR LF, the record's members in their fixed
// order, under the operation's message type and the collection subsystem's schema file.
void ExpectAgreementMessage(const ordered_json& body, const std::string& messageType, const std::string& schemaFile,
                            const json& agreement) {
  const std::string message = gateway::Base64Decode(body.value("data", "")).value_or("");
  const std::vector<std::string> lines = CrLfLines(message);
  ASSERT_EQ(lines.size(), kRecordMembers.size() + 6) << message;  // five around the record, "" after the last CR LF
  EXPECT_EQ(lines[0], R"(<?xml version="1.0" encoding="UTF-8"?>)");
  EXPECT_EQ(lines[1].rfind(R"(<taxML xsi:type=")" + messageType + R"(" )", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" " + schemaFile + R"(")"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "<ZSsfxyVO>");
  for (size_t i = 0; i < kRecordMembers.size(); ++i) {
    const std::string& name = kRecordMembers[i];
    EXPECT_EQ(lines[3 + i], "<" + name + ">" + agreement.value(name, "") + "</" + name + ">");
  }
  EXPECT_EQ(lines[lines.size() - 3], "</ZSsfxyVO>");
  EXPECT_EQ(lines[lines.size() - 2], "</taxML>");
  EXPECT_EQ(lines.back(), "");
}

TEST_F(SfxyCollectionGatewayTest, ListsTheAgreementsNamedAsTheDictionaryNamesThem) {
  rtl::ComPtr<common::IYhxxServiceIntf> dictionaries = common::GetIYhxxServiceIntf();
  ASSERT_TRUE(dictionaries->GetYhxxpz(kDjxh, nullptr, 0)) << dictionaries->GetErrorMsg();
  rtl::ComPtr<common::ISfxyServiceIntf> agreements = common::GetISfxyServiceIntf();
  json list;
  ASSERT_TRUE(agreements->GetSfxyLb(kDjxh, list, nullptr, 0)) << agreements->GetErrorMsg();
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
  EXPECT_EQ(body.value("kjywrdjxh", ""), kDjxh);
  EXPECT_EQ(body.value("dyfs", ""), "WS");
  EXPECT_EQ(PostsTo("dkdj/sfxy/sfxycxfk").size(), 1u);
  EXPECT_TRUE(PostsTo("dkdj/sfxy/hxzgsfxyqq").empty());
}

// A new number, the agreement saved under it and checked with the bank: "FDA" is verified, the bank's text
// as given.
TEST_F(SfxyCollectionGatewayTest, ANewAgreementIsNumberedSavedAndChecked) {
  rtl::ComPtr<common::ISfxyServiceIntf> agreements = common::GetISfxyServiceIntf();
  std::string sfxyh;
  ASSERT_TRUE(agreements->synProduceSfxy(kDjxh, "15001030000", sfxyh, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(sfxyh, "3244030000003");
  const ordered_json numbered = OnlyBodyTo("dkdj/sfxy/sfxyhsc");
  EXPECT_EQ(MemberNames(numbered), (std::vector<std::string>{"yblsh", "djxh", "skssswjgDm"}));
  EXPECT_EQ(numbered.value("skssswjgDm", ""), "15001030000");

  json agreement = NewAgreement();
  agreement["sfxyh"] = sfxyh;
  std::string sfxydjuuid;
  ASSERT_TRUE(agreements->synSaveSfxyxx(kDjxh, agreement, sfxydjuuid, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(sfxydjuuid, "XYUUID0003");
  agreement["sfxydjuuid"] = sfxydjuuid;
  std::string recode, message;
  ASSERT_TRUE(agreements->synCheckSfxy(kDjxh, agreement, recode, message, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(recode, "FDA");
  EXPECT_EQ(message, "验证通过");

  const ordered_json saved = OnlyBodyTo("dkdj/sfxy/sfxybc");
  EXPECT_EQ(MemberNames(saved), (std::vector<std::string>{"yblsh", "djxh", "data"}));
  EXPECT_EQ(saved.value("djxh", ""), kDjxh);
  json savedAgreement = agreement;
  savedAgreement.erase("sfxydjuuid");
  ExpectAgreementMessage(saved, "HXZGZS00039Request", "TaxMLBw_SBFZS_ZS_00039_Request_V1.0.xsd", savedAgreement);
  ExpectAgreementMessage(OnlyBodyTo("dkdj/sfxy/sfxyyz"), "HXZGZS00041Request", "TaxMLBw_SBFZS_ZS_00041_Request_V1.0.xsd",
                         agreement);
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
  ASSERT_TRUE(agreements->synUpdateSfxyxx(kDjxh, agreement, message, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(message, "三方协议更新成功");
  EXPECT_EQ(PostsTo("dkdj/sfxy/sfxygxfk").size(), 2u);  // answered on the second follow-up

  std::string recode;
  ASSERT_TRUE(agreements->synRevokeSfxy(kDjxh, agreement, recode, message, nullptr, 0)) << agreements->GetErrorMsg();
  EXPECT_EQ(recode, "FBD");
  EXPECT_EQ(message, "撤销成功");

  ASSERT_TRUE(agreements->synDeleteSfxy(kDjxh, "15001030001", "XYUUID0003", message, nullptr, 0))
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
    ExpectAgreementMessage(body, s.messageType, s.schemaFile, agreement);
  }
  const ordered_json voided = OnlyBodyTo("dkdj/sfxy/sfxyzf");
  EXPECT_EQ(MemberNames(voided), (std::vector<std::string>{"yblsh", "djxh", "zfrDm", "sfxydjuuid"}));
  EXPECT_EQ(voided.value("zfrDm", ""), "15001030001");
  EXPECT_EQ(voided.value("sfxydjuuid", ""), "XYUUID0003");
  EXPECT_TRUE(PostsTo("dkdj/sfxy/hxzgsfxyqq").empty());

  // Neither the accounts nor their holder's name reach the day's log.
  const std::string log = host_->LogText();
  for (const std::string& text : {std::string(kAccount), std::string("6222021001122334455"), std::string(kAccountName)}) {
    EXPECT_EQ(log.find(text), std::string::npos) << text;
    EXPECT_EQ(log.find(rtl::Utf8ToGbk(text)), std::string::npos) << text;
  }
}

}  // namespace
