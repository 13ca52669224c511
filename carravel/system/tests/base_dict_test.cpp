/*
 * Exercises the base dictionary service with a rule file in a temporary folder and scripted
 * gateway replies. The rule file has to be written before the service is made, since the service
 * has read it by the time Make returns. Tests then query the office tree and the typed lists, or
 * queue a reply, run a refresh and compare the posted request, the saved file and the error text.
 * The service host is shared by all tests, and the fixture's folder member prepares it anew for
 * each one.
 */
#include "carravel/system/base_dict.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "carravel/system/rule_file_text.h"
#include "carravel/system/tests/config_fixture.h"
#include "common/service_accessors.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/text_encoding.h"
#include "rtl/virtual_clock.h"

namespace {

using carravel::testing::ConfigFolder;
using carravel::testing::CreateService;
using carravel::testing::ScriptedReply;
using carravel::testing::ServiceHost;

constexpr char kRuleFile[] = "Dictionary/基础规则文件.dat";

// The offices form a chain of three levels, 14400000000 over 14403000000 over two districts, plus
// 13300000000, whose parent is the text "NULL". The short md5 texts are markers that the refresh
// test finds again in the request and in the saved file.
constexpr char kRules[] = R"({"gxsj":"2026-01-04 18:00:00",
  "swjgGz":{"md5":"m1","gzLb":[
    {"dm":"14400000000","mc":"国家税务总局广东省税务局","sjdm":""},
    {"dm":"14403000000","mc":"国家税务总局深圳市税务局","sjdm":"14400000000"},
    {"dm":"14403050000","mc":"南山区税务局","sjdm":"14403000000"},
    {"dm":"14403060000","mc":"宝安区税务局Bao","sjdm":"14403000000"},
    {"dm":"13300000000","mc":"国家税务总局浙江省税务局","sjdm":"NULL"}]},
  "sbjbjgGz":{"md5":"m2","gzLb":[{"dm":"44030001","mc":"深圳市社保中心"}]},
  "sbjbjgappdzGz":{"md5":"m3","gzLb":[{"sbjbjgDm":"44030001","appId":"app-1"}]},
  "dwxzzhGz":{"md5":"m4","gzLb":[{"sbjbjgDm":"44030001","jfrlx":"01","xzlxDm":"1","xzlxMc":"养老保险","ywlx":"A",
    "zsxmDm":"10210","zspmDm":"102100100","zszmDm":"","sylxDm":"0"}]}})";

class BaseDictTest : public ::testing::Test {
protected:
  // Runs after folder_ is constructed, which is what serves the IKjywrInfo class. The number set
  // here comes back as "djxh" in the posted body.
  BaseDictTest() { common::GetIKjywrInfo()->SetDjxh("10014403000000001"); }
  // A second call replaces the service with a new one that reads the rule file again; tests use
  // this to see what survives in the file.
  void Make() { service_ = CreateService<common::IBaseDictService>(carravel::kBaseDictIntfClass); }
  // The test texts are UTF-8 while the rule file is stored in GBK, hence the conversion.
  void WriteRules(const std::string& text) { folder_.Write(kRuleFile, rtl::EncodeText(text, rtl::TextEncoding::Gbk)); }
  std::string Error() {
    rtl::ComPtr<common::IErrorInfo> error;
    service_->GetErrorInfo(error);
    return error->GetMessage();
  }
  rtl::ComPtr<common::ISwjgTreeIntf> Tree() {
    rtl::ComPtr<common::ISwjgTreeIntf> tree;
    service_->GetSwjgTree(tree);
    return tree;
  }
  // The codes of the offices GetSwjgChildren gives, "nil" when it gives none.
  std::string Children(const std::string& parent, const std::string& filter) {
    nlohmann::json offices;
    if (!Tree()->GetSwjgChildren(parent, filter, offices)) return "nil";
    std::string codes;
    // A blank follows each code, the last one included, so the expected texts end in a blank.
    for (const auto& office : offices) codes += office["dm"].get<std::string>() + " ";
    return codes;
  }

  // Declared first so that the host is prepared before a service is made, and so that service_ is
  // released before the folder is removed.
  ConfigFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
  rtl::ComPtr<common::IBaseDictService> service_;
};

// A filter keeps an office when its own name or that of an office below it matches. "南山" matches
// 14403050000, so the top level still shows 14400000000 and the next level 14403000000, although
// neither name contains the text.
TEST_F(BaseDictTest, TheTreeFindsNamesAndFiltersKeepTheAncestorsOfMatches) {
  WriteRules(kRules);
  Make();
  std::string name;
  Tree()->GetSwjgMc("14403050000", name);
  EXPECT_EQ(name, "南山区税务局");
  // An empty code is no error: the name from the call before is overwritten with an empty one.
  Tree()->GetSwjgMc("", name);
  EXPECT_EQ(name, "");
  EXPECT_EQ(Children("000000", ""), "14400000000 13300000000 ");  // "NULL" is the top level too
  EXPECT_EQ(Children("000000", "南山"), "14400000000 ");
  EXPECT_EQ(Children("14400000000", "南山"), "14403000000 ");
  EXPECT_EQ(Children("14403000000", "南山"), "14403050000 ");
  EXPECT_EQ(Children("14403000000", "bao"), "14403060000 ");  // ASCII letters without case
  // The match for "浙江" lies outside this branch, so nothing is left and the call returns false,
  // just as for an office without children.
  EXPECT_EQ(Children("14403000000", "浙江"), "nil");
  EXPECT_EQ(Children("14403050000", ""), "nil");
  nlohmann::json offices;
  ASSERT_TRUE(Tree()->GetSwjgTree("浙江", offices));
  // The row comes back as stored, with "NULL" still in sjdm and no list of children added.
  EXPECT_EQ(offices, rtl::ParseJson(R"([{"dm":"13300000000","mc":"国家税务总局浙江省税务局","sjdm":"NULL"}])"));
}

// A downloaded table may name its codes as each other's parents: a filter still ends, and keeps every
// child from which a match can be reached.
TEST_F(BaseDictTest, FiltersEndWhereCodesNameEachOtherAsParents) {
  nlohmann::json rows = nlohmann::json::array({{{"dm", "x"}, {"mc", "顶层"}, {"sjdm", ""}}});
  // These twelve rows are children of x and are named x themselves, so each leads to the same
  // twelve again. A search that did not remember the codes it had visited would not end.
  for (int i = 0; i < 12; ++i) rows.push_back({{"dm", "x"}, {"mc", "环"}, {"sjdm", "x"}});
  // a and b are each other's parent, so neither can be reached from the top level.
  rows.push_back({{"dm", "a"}, {"mc", "甲"}, {"sjdm", "b"}});
  rows.push_back({{"dm", "b"}, {"mc", "南山区税务局"}, {"sjdm", "a"}});
  rows.push_back({{"dm", "y"}, {"mc", "南山区税务局"}, {"sjdm", "x"}});
  WriteRules(nlohmann::json{{"swjgGz", {{"gzLb", rows}}}}.dump());
  Make();
  EXPECT_EQ(Children("000000", "浙江"), "nil");
  // One x, because a single x row has an empty parent; it is kept since y below it matches.
  EXPECT_EQ(Children("000000", "南山"), "x ");
  // All twelve x rows lead to y and are kept, followed by y itself, in the order of the file.
  EXPECT_EQ(Children("x", "南山"), "x x x x x x x x x x x x y ");
  EXPECT_EQ(Children("a", "南山"), "b ");
  EXPECT_EQ(Children("b", "南山"), "a ");  // its child a leads back to b, whose name matches
}

TEST_F(BaseDictTest, TypedListsAreBuiltOnceOverTheirDictionaries) {
  WriteRules(kRules);
  Make();
  rtl::ComPtr<common::IBaseDictItems> agencies;
  service_->GetGzItems("sbjbjgGz", agencies);
  std::string text;
  agencies->GetMcOfDm("44030001", text);
  EXPECT_EQ(text, "深圳市社保中心");
  rtl::ComPtr<common::IBaseDictItems> unknown, again;
  service_->GetGzItems("nosuchGz", unknown);
  service_->GetGzItems("nosuchGz", again);
  EXPECT_EQ(unknown->GetCount(), 0);
  // An unknown name gives an empty list instead of a null pointer, and that list is kept as well:
  // the second request returns the same object.
  EXPECT_EQ(unknown.Get(), again.Get());

  rtl::ComPtr<common::IsbjbjgappdzItems> appIds;
  service_->GetSbjbjgappdzItems(appIds);
  EXPECT_EQ(appIds->FindBySbjbjgDm("44030001")->GetAppId(), "app-1");
  rtl::ComPtr<common::IdwxzzhItems> kinds;
  service_->GetDwxzzhItems(kinds);
  kinds->GetXzlxMc("44030001", "01", "A", "10210", "102100100", "", text);
  EXPECT_EQ(text, "养老保险");
  // Only the fourth field differs from the call before, "a" instead of "A". The comparison
  // respects case, and a miss overwrites the text with an empty one.
  kinds->GetXzlxMc("44030001", "01", "a", "10210", "102100100", "", text);
  EXPECT_EQ(text, "");
}

TEST_F(BaseDictTest, ARefreshWritesAGbkFileThatReadsBackAndRunsOnceADay) {
  // Dates count in days, so 10.0 / 24 is ten in the morning. The rule file's gxsj lies on the day
  // before, which makes an unforced refresh due.
  rtl::VirtualClock clock(rtl::EncodeDate(2026, 1, 5) + 10.0 / 24);
  rtl::ScopedClock useClock(clock);
  WriteRules(kRules);
  Make();
  // The reply carries one of the four dictionaries. The other three must keep their records and
  // md5, which the checks on the saved file confirm.
  host_.comm->replies.push_back(
      ScriptedReply{.data = R"({"sbjbjgGz":{"md5":"m2b","gzLb":[{"dm":"44030002","mc":"南山社保分中心"}]}})"});
  ASSERT_TRUE(service_->sbgzwjCx(nullptr, false)) << Error();
  ASSERT_EQ(host_.comm->posted.size(), 1u);
  EXPECT_EQ(host_.comm->posted[0].taskId, "0002");
  EXPECT_EQ(host_.comm->posted[0].step, 70);
  EXPECT_EQ(host_.comm->posted[0].body,
            R"({"djxh":"10014403000000001","gzwjLb":[{"md5":"m1","name":"swjgGz"},{"md5":"m2","name":"sbjbjgGz"},)"
            R"({"md5":"m3","name":"sbjbjgappdzGz"},{"md5":"m4","name":"dwxzzhGz"}],"swjgdm":"00000000000"})");

  // Decoding the bytes as GBK before parsing also checks the encoding in which the refresh wrote
  // the file.
  const nlohmann::json saved = rtl::ParseJson(rtl::DecodeText(folder_.Read(kRuleFile), rtl::TextEncoding::Gbk));
  EXPECT_EQ(saved["gxsj"], "2026-01-05 10:00:00");
  EXPECT_EQ(saved["sbjbjgGz"]["md5"], "m2b");
  EXPECT_EQ(saved["swjgGz"]["md5"], "m1");
  // Compact, every object's members in ascending order of their names.
  EXPECT_EQ(carravel::ReadRuleFile(folder_.FullPath(kRuleFile)),
            R"({"dwxzzhGz":{"gzLb":[{"jfrlx":"01","sbjbjgDm":"44030001","sylxDm":"0","xzlxDm":"1","xzlxMc":"养老保险",)"
            R"("ywlx":"A","zspmDm":"102100100","zsxmDm":"10210","zszmDm":""}],"md5":"m4"},)"
            R"("gxsj":"2026-01-05 10:00:00",)"
            R"("sbjbjgGz":{"gzLb":[{"dm":"44030002","mc":"南山社保分中心"}],"md5":"m2b"},)"
            R"("sbjbjgappdzGz":{"gzLb":[{"appId":"app-1","sbjbjgDm":"44030001"}],"md5":"m3"},)"
            R"("swjgGz":{"gzLb":[{"dm":"14400000000","mc":"国家税务总局广东省税务局","sjdm":""},)"
            R"({"dm":"14403000000","mc":"国家税务总局深圳市税务局","sjdm":"14400000000"},)"
            R"({"dm":"14403050000","mc":"南山区税务局","sjdm":"14403000000"},)"
            R"({"dm":"14403060000","mc":"宝安区税务局Bao","sjdm":"14403000000"},)"
            R"({"dm":"13300000000","mc":"国家税务总局浙江省税务局","sjdm":"NULL"}],"md5":"m1"}})");
  rtl::ComPtr<common::IBaseDictItems> agencies;
  // The same service answers from the new records at once, without being made again.
  service_->GetGzItems("sbjbjgGz", agencies);
  std::string name;
  agencies->GetMcOfDm("44030002", name);
  EXPECT_EQ(name, "南山社保分中心");

  // The same day nothing is sent, also by a new service that reads the file; forced, it is.
  EXPECT_TRUE(service_->sbgzwjCx(nullptr, false));
  Make();
  EXPECT_TRUE(service_->sbgzwjCx(nullptr, false));
  EXPECT_EQ(host_.comm->posted.size(), 1u);
  // An empty object is a successful reply that changes no dictionary, unlike the replies in the
  // next test that are no object at all.
  host_.comm->replies.push_back(ScriptedReply{.data = "{}"});
  EXPECT_TRUE(service_->sbgzwjCx(nullptr, true));
  EXPECT_EQ(host_.comm->posted.size(), 2u);
  // This service was made after the first refresh, so it can know "m2b" only from the saved file.
  EXPECT_NE(host_.comm->posted[1].body.find(R"({"md5":"m2b","name":"sbjbjgGz"})"), std::string::npos);
}

TEST_F(BaseDictTest, FailedRefreshesAndBrokenFilesKeepWhatWasHeld) {
  Make();  // no file: no dictionaries, every md5 empty
  // A reply of type ERROR is reported as its code in brackets followed by its message.
  host_.comm->replies.push_back(ScriptedReply{.type = "ERROR", .code = "E2", .message = "规则查询失败"});
  EXPECT_FALSE(service_->sbgzwjCx(nullptr, false));
  EXPECT_EQ(Error(), "[E2]规则查询失败");
  EXPECT_NE(host_.comm->posted[0].body.find(R"({"md5":"","name":"swjgGz"})"), std::string::npos);
  // Data that is no JSON object: a failure without a text.
  for (const char* data : {"[1]", "not json"}) {
    host_.comm->replies.push_back(ScriptedReply{.data = data});
    EXPECT_FALSE(service_->sbgzwjCx(nullptr, false)) << data;
    EXPECT_EQ(Error(), "") << data;
  }
  // Here the post itself fails, and its error text is passed on without a code in front.
  host_.comm->replies.push_back(ScriptedReply{.result = -1, .error = "系统异常，请稍后再试"});
  EXPECT_FALSE(service_->sbgzwjCx(nullptr, false));
  EXPECT_EQ(Error(), "系统异常，请稍后再试");
  // None of the four failed refreshes may leave a rule file behind, as a later service would load
  // it.
  EXPECT_FALSE(folder_.Exists(kRuleFile));

  WriteRules("not json");
  Make();
  // The parser takes "n" for the start of null and expects "u" next, so it stops at the "o", which
  // is byte 2.
  EXPECT_EQ(host_.Errors().back(), "加载规则文件异常：JSON parse error 101 at byte 2");
  nlohmann::json offices;
  EXPECT_FALSE(Tree()->GetSwjgTree("", offices));
}

}  // namespace
