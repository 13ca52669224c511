/*
 * Exercises the agreement service from its public interface down to the posted request bodies,
 * with a fake network client in place of the back ends. A test picks the area, creates the
 * service, queues replies with Answer, calls an operation and then inspects Posted, the out
 * parameters, the error text and the log. The order matters: the area has to be set before
 * creation because the constructor reads the regional option, and replies are used up in the order
 * queued. The option service and the bank dictionaries are the real classes, so their lookups are
 * tested along with the service.
 */
#include "carravel/services/sfxy/sfxy_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carravel/plugin/service_catalogue.h"
#include "carravel/services/tests/position_bar.h"
#include "carravel/services/tests/service_test_support.h"
#include "carravel/services/yhxx/yhxx_service.h"
#include "carravel/system/sys_differ.h"
#include "common/tests/interface_position.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace {

using carravel::testing::kCurrentDjxh;
using carravel::testing::ScriptedReply;
using carravel::testing::TaxMlFixture;
using carravel::testing::TaxMlReplyData;
using common::http_post_result::kAnswered;
using common::http_post_result::kAnsweredLater;
using json = nlohmann::json;

// "EnableHxzgSfxy": a small "y" in 4401, "N" in 4402, "Y" in 4404, another value elsewhere.
constexpr char kDiffer[] =
    R"({"topAreaCode":"44,50","differs":[{"code":"EnableHxzgSfxy","default":"X","areas":[)"
    R"({"area":"4401","value":"y"},{"area":"4402","value":"N"},{"area":"4404","value":"Y"}]}]})";

// Contains "<" and "&" so that the fixture comparison covers XML escaping. Its leading digits are
// what the failure test searches for in the log.
constexpr char kAccount[] = "6222<0200&88";
constexpr char kAccountName[] = "深圳市某某科技有限公司";

// A full record plus "extra", which is not a member of the message and so must not show up in the
// bytes compared with the fixture.
json Agreement() {
  return {{"sfxydjuuid", "U-1"},     {"pkbz", "Y"},           {"djxh", kCurrentDjxh},    {"skssswjgDm", "14403000000"},
          {"sfxyh", "XY&01"},        {"yhhbDm", "102"},       {"qsyhhh", "102584000002"}, {"khyhhh", "102584002014"},
          {"jkzh", kAccount},        {"jkzhmc", kAccountName}, {"sfxyyztgRq", "2026-12-01"}, {"xzqhszDm", "440305"},
          {"yhyywdDm", "W1"},        {"sfxyztDm", "01"},      {"nsrsbh", "91440300MA5FXK7Q2B"}, {"extra", "不发送"}};
}

// Wraps the children as reply data in the form the service reads, so a test spells out only the
// elements it cares about.
std::string XmlReply(const std::string& children) {
  return TaxMlReplyData("<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML>" + children + "</taxML>");
}

class SfxyServiceTest : public ::testing::Test {
public:
  // The option file and the option service have to be in place before a test creates its first
  // agreement service, whose constructor already asks for the value.
  SfxyServiceTest() {
    fixture_.folder.Write("AppComs/Difference/Differ.json", kDiffer);
    carravel::testing::ServeClass<common::ISysDifferService, carravel::TSysDiffer>();
    carravel::testing::ServeClass<common::IYhxxServiceIntf, carravel::TYhxxServiceImpl>();
  }

  // A new service object made in the area.
  rtl::ComPtr<common::ISfxyServiceIntf> ServiceIn(const std::string& area) {
    // Set before creation: the new object takes its back end from this area and keeps it.
    fixture_.host.platform->areaCode = area;
    return carravel::testing::CreateService<common::ISfxyServiceIntf>(carravel::kSfxyServiceImplClass);
  }
  carravel::testing::FakeNetComm& Comm() { return *fixture_.host.comm; }
  // The default result is the one the agreement operations expect. With kAnswered they fail and
  // report the error text, while the dictionary load and the code-message lookup need kAnswered to
  // succeed.
  void Answer(const std::string& data, int32_t result = kAnsweredLater) {
    Comm().replies.push_back(ScriptedReply{.result = result, .data = data, .error = "网络不通"});
  }
  // Counts posts of any task since the last clearing, dictionary loads and message lookups
  // included. at() throws on a missing post instead of reading past the end.
  const carravel::testing::PostedRequest& Posted(size_t i = 0) { return Comm().posted.at(i); }
  std::vector<std::string> Errors() { return fixture_.host.Errors(); }

  carravel::testing::ServiceFixtureHost fixture_;
};

TEST_F(SfxyServiceTest, OperationsSitAtTheirPositions) {
  using common::testing::PositionOf;
  // Where positions cannot be determined there is nothing to compare, so the test is skipped
  // rather than failed.
  if (PositionOf(&common::ISfxyServiceIntf::GetErrorMsg) == common::testing::kNoPosition) GTEST_SKIP();
  // The pinned positions 3, 7 and 10 span the operations from the first to the last, so inserting
  // or removing a method between them shifts at least one number.
  EXPECT_EQ(PositionOf(&common::ISfxyServiceIntf::GetSfxyLb), 3);
  EXPECT_EQ(PositionOf(&common::ISfxyServiceIntf::synCheckSfxy), 7);
  EXPECT_EQ(PositionOf(&common::ISfxyServiceIntf::synGxXgsfxynjbz), 10);
}

TEST_F(SfxyServiceTest, TheRegionalOptionFixesTheBackEndAtCreation) {
  const struct {
    const char* area;
    // 4401 and 4404 hold "y" and "Y" and go to the core task. 4402 holds "N", and 4405 has no
    // entry and falls to the default "X", so both go to the collection task.
    const char* task;
  } cases[] = {{"4401", "0126"}, {"4404", "0126"}, {"4402", "0127"}, {"4405", "0127"}};
  for (const auto& c : cases) {
    Comm().posted.clear();
    auto service = ServiceIn(c.area);
    // If the option were read again on the call, the 4401 and 4404 cases would now post "0127" and
    // fail.
    fixture_.host.platform->areaCode = "4402";  // a later area change does not switch it
    json list;
    // No reply is queued and the result is ignored, because only the task that was posted matters
    // here.
    service->GetSfxyLb("D1", list, nullptr, 0);
    ASSERT_EQ(Comm().posted.size(), 1u) << c.area;
    EXPECT_EQ(Posted().taskId, c.task) << c.area;
  }
}

// The views' accessor: the library makes what Carravel's catalogue files under the interface, as the host
// does; the accessor hands that one object out on every call.
TEST_F(SfxyServiceTest, TheViewsAccessorHandsOutTheCataloguesService) {
  const auto catalogue = carravel::ServiceCatalogue();
  const auto row = std::find_if(catalogue.begin(), catalogue.end(),
                                [](const auto& entry) { return entry.iid == common::ISfxyServiceIntf::IID; });
  ASSERT_NE(row, catalogue.end());
  // Registers the catalogue's class as the maker for the interface, so that the accessor below
  // creates the object by the same route as in the host.
  fixture_.host.library->makers[common::ISfxyServiceIntf::IID.ToString()] = [serviceClass = row->serviceClass] {
    return rtl::ComPtr<rtl::IInterface>(serviceClass->As<rtl::IInterface>()->Create());
  };
  // Has to precede the first accessor call, which creates the object and with it fixes the back
  // end.
  fixture_.host.platform->areaCode = "4402";
  rtl::ComPtr<common::ISfxyServiceIntf> service = common::GetISfxyServiceIntf();
  ASSERT_NE(service, nullptr);
  EXPECT_NE(dynamic_cast<carravel::TSfxyServiceImpl*>(service.Get()), nullptr);
  // Both calls must give the same object, not merely equal ones.
  EXPECT_EQ(common::GetISfxyServiceIntf().Get(), service.Get());
  // A working service of the area: its list goes to the collection subsystem.
  Answer("[]");
  json list;
  ASSERT_TRUE(service->GetSfxyLb("D1", list, nullptr, 0)) << service->GetErrorMsg();
  EXPECT_EQ(Posted().taskId, "0127");
}

TEST_F(SfxyServiceTest, CoreListIsOneLineMessageAndRowsGetNamesFromTheSharedDictionary) {
  // The views' dictionary instance, loaded first, names the agreements.
  rtl::ComPtr<common::IYhxxServiceIntf> dictionaries = common::GetIYhxxServiceIntf();
  // The service names its rows through this same accessor, so what is loaded into this instance is
  // what it will find.
  EXPECT_EQ(common::GetIYhxxServiceIntf().Get(), dictionaries.Get());
  Answer(json{{"yhhbLb", {{{"yhhbDm", "102"}, {"yhhbMc", "工商银行"}}}},
              {"yhyywdList", {{{"yhyywdDm", "W1"}, {"yhyywdMc", "福田支行"}, {"yhhbDm", "102"}, {"xzqhDm", "440300"}}}},
              {"bzList", json::array()}}
             .dump(),
         kAnswered);
  // Uses up the first reply and makes the first post, which is why the list request further down
  // is Posted(1).
  ASSERT_TRUE(dictionaries->GetYhxxpz("D1", nullptr, 0));

  auto service = ServiceIn("4401");
  // The second record has an unknown bank code and no "yhyywdDm" at all, and a comment sits
  // between the records. The expected list therefore has two rows, the second with empty names.
  Answer(XmlReply("<code>00000</code><sfxyxxGrid><sfxyxx><sfxyh>XY01</sfxyh><yhhbDm>102</yhhbDm><yhyywdDm>W1</yhyywdDm>"
                  "</sfxyxx><!-- note --><sfxyxx><sfxyh>XY02</sfxyh><yhhbDm>999</yhhbDm></sfxyxx></sfxyxxGrid>"));
  json list;
  auto bar = rtl::MakeCom<carravel::testing::PositionBar>();
  ASSERT_TRUE(service->GetSfxyLb(kCurrentDjxh, list, bar.Get(), 10)) << service->GetErrorMsg();
  const auto& posted = Posted(1);
  EXPECT_EQ(posted.taskId, "0126");
  EXPECT_EQ(posted.step, 10);  // the whole span in the post
  // Compared as text, not as parsed JSON, so the member order yblsh, djxh, data, czlx is pinned as
  // well.
  EXPECT_EQ(posted.body, R"({"yblsh":")" + posted.serialNo + R"(","djxh":")" + kCurrentDjxh + R"(","data":")" +
                             rtl::Base64Encode(TaxMlFixture("SfxyHxzgListRequest.xml")) + R"(","czlx":"1"})");
  EXPECT_FALSE(posted.serialNo.empty());
  EXPECT_EQ(list, rtl::ParseJson(R"([{"sfxyh":"XY01","yhhbDm":"102","yhyywdDm":"W1","yhhbMc":"工商银行","yhyywdMc":"福田支行"},
                                  {"sfxyh":"XY02","yhhbDm":"999","yhhbMc":"","yhyywdMc":""}])"));
}

TEST_F(SfxyServiceTest, CollectionListSendsWsOnlyInArea50) {
  // "5001" shows that the whole area code is compared, not its first two digits.
  const struct {
    const char* area;
    const char* dyfs;
  } cases[] = {{"50", "WS"}, {"5001", ""}, {"4403", ""}};
  for (const auto& c : cases) {
    Comm().posted.clear();
    auto service = ServiceIn(c.area);
    Answer(R"([{"sfxyh":"XY01","jkzh":"1"}])");
    auto bar = rtl::MakeCom<carravel::testing::PositionBar>();
    json list;
    ASSERT_TRUE(service->GetSfxyLb("D1", list, bar.Get(), 10)) << c.area;
    EXPECT_EQ(Posted().taskId, "0127");
    EXPECT_EQ(Posted().body,
              R"({"yblsh":")" + Posted().serialNo + R"(","kjywrdjxh":"D1","dyfs":")" + c.dyfs + R"("})");
    // Of the span of 10, 2 steps are spent before the post and 8 are given to it; the core call
    // above gives all 10 to the post.
    EXPECT_EQ(Posted().step, 8);
    EXPECT_EQ(bar->position, 10);  // 2 before the post, 8 in it
    EXPECT_EQ(list, rtl::ParseJson(R"([{"sfxyh":"XY01","jkzh":"1"}])"));
  }
}

TEST_F(SfxyServiceTest, AgreementMessagesEqualTheFixtureOnBothBackEnds) {
  // One fixture serves both back ends, since the messages differ only in the name of the schema
  // file.
  const std::string collection = TaxMlFixture("SfxyZszxtSaveRequest.xml");
  auto zszxt = ServiceIn("4403");
  Answer(XmlReply("<sfxydjuuid>NEW-UUID</sfxydjuuid>"));
  std::string uuid;
  ASSERT_TRUE(zszxt->synSaveSfxyxx("D1", Agreement(), uuid, nullptr, 0)) << zszxt->GetErrorMsg();
  EXPECT_EQ(uuid, "NEW-UUID");
  EXPECT_EQ(Posted().taskId, "0129");
  // The djxh in the body is the argument "D1", not the kCurrentDjxh that the agreement record
  // carries.
  EXPECT_EQ(Posted().body, R"({"yblsh":")" + Posted().serialNo + R"(","djxh":"D1","data":")" +
                               rtl::Base64Encode(collection) + R"("})");

  // The core back end: the same record under its own schema file, operation kind "3".
  auto hxzg = ServiceIn("4401");
  Answer(XmlReply("<sfxydjuuid>CORE-UUID</sfxydjuuid>"));
  ASSERT_TRUE(hxzg->synSaveSfxyxx("D1", Agreement(), uuid, nullptr, 0));
  EXPECT_EQ(uuid, "CORE-UUID");
  // The client was not reset after the collection call, so the core request is the second post.
  const json body = carravel::testing::GbkBody(Posted(1).body);
  EXPECT_EQ(body["czlx"], "3");
  // Replacing the schema name in the collection fixture must give the core message exactly; a
  // difference in any member, its order or its line endings would fail here.
  EXPECT_EQ(carravel::testing::SentMessage(body),
            rtl::StringReplace(collection, "TaxMLBw_SBFZS_ZS_00039", "TaxMLBw_HXZG_ZS_00039", rtl::ReplaceAll));
}

TEST_F(SfxyServiceTest, AnAgreementWithoutMembersSendsEmptyElements) {
  auto service = ServiceIn("4403");
  Answer(XmlReply("<returnmessage>修改成功</returnmessage>"));
  std::string message;
  // An empty object is valid input: members that are missing become empty elements instead of
  // being left out or causing an error.
  ASSERT_TRUE(service->synUpdateSfxyxx("D1", json::object(), message, nullptr, 0));
  EXPECT_EQ(message, "修改成功");
  EXPECT_EQ(Posted().taskId, "00130");
  const std::string sent = carravel::testing::SentMessage(carravel::testing::GbkBody(Posted().body));
  EXPECT_NE(sent.find("TaxMLBw_SBFZS_ZS_00193_Request_V1.0.xsd"), std::string::npos);
  // Checks the opening members and, below, the last member with the closing tags, line breaks
  // included.
  EXPECT_NE(sent.find("<ZSsfxyVO>\r\n<sfxydjuuid></sfxydjuuid>\r\n<pkbz></pkbz>\r\n"), std::string::npos);
  EXPECT_NE(sent.find("<nsrsbh></nsrsbh>\r\n</ZSsfxyVO>\r\n</taxML>\r\n"), std::string::npos);
}

TEST_F(SfxyServiceTest, CheckAndRevokeCodesAndTheirTexts) {
  struct Case {
    const char* area;
    bool revoke;
    const char* recode;
    const char* module;  // "" when the text stays the back end's
    const char* task;
  };
  // "fda" covers the comparison without regard to case, and "FDA" under revoke shows that the
  // success code of a check is a refusal there.
  const Case cases[] = {
      {"4403", false, "FDA", "", "0131"},      {"4403", false, "FDB", "0131", "0131"},
      {"4401", false, "fda", "", "0126"},      {"4401", false, "FDB", "0126", "0126"},
      {"4403", true, "FBD", "", "0132"},       {"4403", true, "FDA", "0132", "0132"},
      {"4401", true, "FBD", "", "0126"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.area) + " " + c.recode + (c.revoke ? " revoke" : " check"));
    // Cases that succeed leave the second queued answer unused, so the client is reset before the
    // next case queues its own.
    Comm().Reset();
    Comm().taskUrls = {{"0126", "dkdj/sfxy/hxzgsfxyqq"}, {"0131", "dkdj/sfxy/sfxyyz"}, {"0132", "dkdj/sfxy/sfxychx"}};
    auto service = ServiceIn(c.area);
    Answer(XmlReply(std::string("<recode>") + c.recode + "</recode><returnmessage>银行未通过</returnmessage>"));
    // Answers the lookup request, which follows the agreement request only when the code is not
    // the success code.
    Answer("账户状态异常", kAnswered);  // the code-message text, when asked for
    std::string recode, message;
    const bool answered = c.revoke ? service->synRevokeSfxy("D1", Agreement(), recode, message, nullptr, 0)
                                   : service->synCheckSfxy("D1", Agreement(), recode, message, nullptr, 0);
    // Refused codes count as answered too: the call returns true and the refusal shows only in
    // recode and message.
    EXPECT_TRUE(answered);
    EXPECT_EQ(recode, c.recode);
    EXPECT_EQ(Posted().taskId, c.task);
    if (*c.module == '\0') {
      EXPECT_EQ(message, "银行未通过");
      EXPECT_EQ(Comm().posted.size(), 1u);
    } else {
      EXPECT_EQ(message, "账户状态异常");
      ASSERT_EQ(Comm().posted.size(), 2u);
      EXPECT_EQ(Posted(1).taskId, "0232");
      // The lookup names the module by its configured path, not by its task id: for module "0131"
      // the body must hold "dkdj/sfxy/sfxyyz".
      EXPECT_NE(Posted(1).body.find(std::string("\"") + Comm().taskUrls[c.module] + "\""), std::string::npos);
    }
  }
}

TEST_F(SfxyServiceTest, NumberAndVoidOnBothBackEnds) {
  auto zszxt = ServiceIn("4403");
  // A bare string, because the collection subsystem returns the new number without XML around it.
  Answer("XY-2026-0001");
  std::string sfxyh, message;
  ASSERT_TRUE(zszxt->synProduceSfxy("D1", "14403000000", sfxyh, nullptr, 0));
  EXPECT_EQ(sfxyh, "XY-2026-0001");
  EXPECT_EQ(Posted(0).taskId, "0128");
  EXPECT_EQ(Posted(0).body, R"({"yblsh":")" + Posted(0).serialNo + R"(","djxh":"D1","skssswjgDm":"14403000000"})");
  Answer(XmlReply("<returnmessage>作废成功</returnmessage>"));
  ASSERT_TRUE(zszxt->synDeleteSfxy("D1", "Z01", "U-1", message, nullptr, 0));
  EXPECT_EQ(message, "作废成功");
  EXPECT_EQ(Posted(1).taskId, "0133");
  EXPECT_EQ(Posted(1).body,
            R"({"yblsh":")" + Posted(1).serialNo + R"(","djxh":"D1","zfrDm":"Z01","sfxydjuuid":"U-1"})");

  // The indexes run on across both services, as they share one client: the core requests are posts
  // 2 and 3.
  auto hxzg = ServiceIn("4401");
  Answer(XmlReply("<sfxyh>XY-CORE</sfxyh>"));
  // The "&" checks that a value put into a one-line message is escaped, giving "144&amp;03".
  ASSERT_TRUE(hxzg->synProduceSfxy("D1", "144&03", sfxyh, nullptr, 0));
  EXPECT_EQ(sfxyh, "XY-CORE");
  json body = carravel::testing::GbkBody(Posted(2).body);
  EXPECT_EQ(body["czlx"], "2");
  const std::string produce = carravel::testing::SentMessage(body);
  EXPECT_NE(produce.find("TaxMLBw_HXZG_ZS_00038_Request_V1.0.xsd\""), std::string::npos);
  // The leading ">" is the end of the root tag, so this also proves that no line break stands
  // between it and the element.
  EXPECT_TRUE(produce.ends_with("><skssswjgDm>144&amp;03</skssswjgDm></taxML>")) << produce;
  Answer(XmlReply("<returnmessage>作废成功</returnmessage>"));
  ASSERT_TRUE(hxzg->synDeleteSfxy("D1", "Z01", "U-1", message, nullptr, 0));
  body = carravel::testing::GbkBody(Posted(3).body);
  EXPECT_EQ(body["czlx"], "5");
  EXPECT_TRUE(carravel::testing::SentMessage(body).ends_with(
      "><zfrDm>Z01</zfrDm><sfxydjuuid>U-1</sfxydjuuid></taxML>"));
}

TEST_F(SfxyServiceTest, FailuresGiveTheOperationsTextsAndLogNoAccount) {
  struct Case {
    const char* name;
    const char* area;
    // Takes the test itself, because a case either queues a reply or makes the client raise.
    std::function<void(SfxyServiceTest&)> script;
    std::string error;
    std::string log;  // "" when nothing is logged
  };
  // Transport failures give an error text but no log line, whereas unreadable replies and
  // exceptions give both. The collection subsystem puts its own words before the transport's text
  // and the core back end passes that text on bare. An exception during the core post is reported
  // by doHxzgSfxyQq in its own words, not in those of the save operation.
  const std::vector<Case> cases = {
      {"collection transport", "4403", [](SfxyServiceTest& t) { t.Answer("", kAnswered); },
       "保存三方协议失败，失败原因：网络不通", ""},
      {"collection reply no XML", "4403", [](SfxyServiceTest& t) { t.Answer("bm90IHhtbA=="); },
       "保存三方协议信息反馈报文异常：", "[TSfxyServiceImpl.synSaveSfxyxx_zszxt.ParseReponse]异常："},
      {"collection raises", "4403", [](SfxyServiceTest& t) { t.Comm().raiseOnPost = "连接中断"; },
       "保存三方协议信息异常：连接中断", "[TSfxyServiceImpl.synSaveSfxyxx_zszxt]异常：连接中断"},
      {"core transport", "4401", [](SfxyServiceTest& t) { t.Answer("", kAnswered); }, "网络不通", ""},
      {"core reply no XML", "4401", [](SfxyServiceTest& t) { t.Answer("bm90IHhtbA=="); }, "保存三方协议异常：",
       "[TSfxyServiceImpl.synSaveSfxyxx_hxzg]异常："},
      {"core raises", "4401", [](SfxyServiceTest& t) { t.Comm().raiseOnPost = "连接中断"; },
       "核心征管三方协议请求异常：连接中断", "[TSfxyServiceImpl.doHxzgSfxyQq]异常：连接中断"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm().Reset();
    // Log lines are counted per case, so those of the previous case have to go first.
    fixture_.host.library->debugger->lines.clear();
    auto service = ServiceIn(c.area);
    c.script(*this);
    std::string uuid;
    EXPECT_FALSE(service->synSaveSfxyxx("D1", Agreement(), uuid, nullptr, 0));
    // Only the beginning is compared, since a parser's detail may follow the fixed words.
    EXPECT_TRUE(service->GetErrorMsg().starts_with(c.error)) << service->GetErrorMsg();
    const std::vector<std::string> errors = Errors();
    if (c.log.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      // Exactly one line: a failure already logged by an inner call must not be logged again
      // further out.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_TRUE(errors[0].starts_with(c.log)) << errors[0];
    }
    for (const std::string& line : errors) {
      // Each request carries the account number and holder's name, so a log line that quoted the
      // message would be caught here.
      EXPECT_EQ(line.find("6222"), std::string::npos) << line;
      EXPECT_EQ(line.find(kAccountName), std::string::npos) << line;
    }
  }
}

TEST_F(SfxyServiceTest, CollectionListThatIsNoJsonFailsWithThePositionOnly) {
  auto service = ServiceIn("4403");
  // Cut off in the middle of the account holder's name, so a parser message quoting the text it
  // had read would carry part of that name.
  Answer(R"([{"jkzhmc":"深圳)");
  json list;
  EXPECT_FALSE(service->GetSfxyLb("D1", list, nullptr, 0));
  EXPECT_TRUE(service->GetErrorMsg().starts_with("三方协议查询异常：返回报文不是JSON：JSON parse error")) << service->GetErrorMsg();
  // The caller gets the parse error but none of the reply's content.
  EXPECT_EQ(service->GetErrorMsg().find("深圳"), std::string::npos);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(Errors()[0].starts_with("[TSfxyServiceImpl.GetSfxyLb_zszxt]异常：返回报文不是JSON")) << Errors()[0];
}

TEST_F(SfxyServiceTest, FlagUpdateHandsTheReplyOutUnread) {
  // A core area on purpose: the flag update posts "0281" here too, not the core task "0126".
  auto service = ServiceIn("4401");
  Answer("UkVQTFk=");
  std::string reply;
  ASSERT_TRUE(service->synGxXgsfxynjbz("D1", "U-1", "1", reply));
  EXPECT_EQ(reply, "UkVQTFk=");
  EXPECT_EQ(Posted().taskId, "0281");
  // The members are in alphabetical order, unlike the collection bodies, which begin with "yblsh".
  EXPECT_EQ(Posted().body, R"({"djxh":"D1","sfxydjuuid":"U-1","yblsh":")" + Posted().serialNo + R"(","yzbz":"1"})");
  EXPECT_EQ(Posted().progress, nullptr);
  EXPECT_EQ(Posted().step, 0);

  // kAnswered is not the result this task expects, so the call fails with the transport's text and
  // no words of its own before it.
  Answer("", kAnswered);
  EXPECT_FALSE(service->synGxXgsfxynjbz("D1", "U-1", "1", reply));
  EXPECT_EQ(service->GetErrorMsg(), "网络不通");
  Comm().raiseOnPost = "连接中断";
  EXPECT_FALSE(service->synGxXgsfxynjbz("D1", "U-1", "1", reply));
  EXPECT_EQ(service->GetErrorMsg(), "连接中断");
  // Two calls failed but only the one that raised is logged.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "[TSfxyServiceImpl.synGxXgsfxynjbz]异常：连接中断");
}

}  // namespace
