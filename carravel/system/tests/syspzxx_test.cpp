/*
 * Runs the configuration service against a scripted gateway and checks what it sends, what it
 * keeps and what it tells the host. The fixture writes a menu file and then makes the service; a
 * test queues a reply, calls a syn method and looks at the posted task, the getters and the error
 * text. Replies and posts live in the one ServiceHost, so a reply has to be queued before the call
 * that uses it. Functions switched off are checked on two sides, in the service's own list and in
 * the host's set, because the two can differ.
 */
#include "carravel/system/syspzxx.h"

#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "carravel/core/default_progress_view.h"
#include "carravel/system/tests/config_fixture.h"
#include "common/code_name_items.h"
#include "common/service_accessors.h"
#include "rtl/json_parse.h"

namespace {

using carravel::testing::ConfigFolder;
using carravel::testing::CreateService;
using carravel::testing::ScriptedReply;
using carravel::testing::ServiceHost;

// The menu holds four codes. Taking away those the gateway lists leaves the functions that are off
// from the start, which with kConfiguration is 01-02-00-00 alone.
constexpr char kMenu[] = R"(<?xml version="1.0" encoding="GBK"?>
<MENUS>
  <MENU><CODE>01-00-00-00</CODE><DISPLAYNAME>申报</DISPLAYNAME><PARENT>00-00-00-00</PARENT><LEVEL>1</LEVEL></MENU>
  <MENU><CODE>01-01-00-00</CODE><DISPLAYNAME>核定申报</DISPLAYNAME><PARENT>01-00-00-00</PARENT><LEVEL>2</LEVEL></MENU>
  <MENU><CODE>01-02-00-00</CODE><DISPLAYNAME>汇算申报</DISPLAYNAME><PARENT>01-00-00-00</PARENT><LEVEL>2</LEVEL></MENU>
  <MENU><CODE>02-00-00-00</CODE><DISPLAYNAME>缴费</DISPLAYNAME><PARENT>00-00-00-00</PARENT><LEVEL>1</LEVEL></MENU>
</MENUS>)";

// The gateway's configuration: 01-02-00-00 is listed in the menu only, 99-00-00-00 by the gateway only.
constexpr char kConfiguration[] = R"({
  "menuLb": [
    {"menuDm": "01-00-00-00", "jfrlxDm": "01,02", "swjgDmLb": "00000000000"},
    {"menuDm": "01-01-00-00", "jfrlxDm": "01", "swjgDmLb": "14403000000,14403010000"},
    {"menuDm": "02-00-00-00", "jfrlxDm": "03", "swjgDmLb": null},
    {"menuDm": "99-00-00-00", "jfrlxDm": "02", "swjgDmLb": "14401000000"}],
  "swjgywLb": [{"swjgDm": "14403000000"}],
  "zjdzqz": "Y", "EnableHj": "y", "ndjfgz_sbf": "N",
  "JS_XTCS": {"ENABLE_ROLE_USER": "Y", "EMPTY": "", "NULLED": "null", "UPPER": "NULL", "COUNT": 5,
              "ENABLE_KXYZ": "Y", "KX_YHZC_URL": "null"},
  "ybgrzhLb": [{"djxh": "10014403000012345", "nsrsbh": "91440300MA5XXXX", "swjgDm": "14403000000", "sbjbjgDm": "44030001"}],
  "js_xtcslb": [{"swjg_dm": "14403000000", "csmc": "SBQX", "csnr": "15"}]})";

// Holds a service made over kMenu with no configuration loaded, so a test can also check the
// answers given before the first load.
class SyspzxxTest : public ::testing::Test {
protected:
  // The menu file comes first because making the service reads it and throws when it is absent.
  SyspzxxTest() {
    folder_.WriteMenu(kMenu);
    service_ = CreateService<common::ISyspzxxIntf>(carravel::kSyspzxxImplClass);
  }
  // Queues one successful reply and loads from it. Once a configuration is loaded, force must be
  // true: otherwise the call returns true without sending and the reply stays queued for a later
  // request.
  bool Load(const std::string& data, bool force = false) {
    host_.comm->replies.push_back(ScriptedReply{.data = data});
    return service_->synSyspzxxCx(nullptr, force);
  }
  // Reads the text left by the last failed call; it can be empty even though the call failed.
  std::string Error() {
    rtl::ComPtr<common::IErrorInfo> error;
    service_->GetErrorInfo(error);
    return error->GetMessage();
  }
  // The value starts as "left over" so that a getter that writes nothing would show up, and "dflt"
  // marks the answers that fell back to the default.
  std::string Xtcs(const std::string& name) {
    std::string value = "left over";
    service_->GetXtcs(name, "dflt", value);
    return value;
  }
  // Calls any getter that fills a string. The raw pointer is taken because the built-in ->* works
  // on plain pointers.
  std::string Text(void (common::ISyspzxxIntf::*get)(std::string&)) {
    std::string text;
    (service_.Get()->*get)(text);
    return text;
  }
  // The host's side of the switching. It is a set, so it shows neither order nor how often a code
  // was switched off.
  std::set<std::string> HostDisabled() { return host_.platform->DisabledFunctions(); }

  // Members are destroyed in reverse order, so the service goes before the folder it was made
  // from.
  ConfigFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
  rtl::ComPtr<common::ISyspzxxIntf> service_;
};

TEST_F(SyspzxxTest, ConfigurationLoadSendsItsTaskOnceAndReadsEveryList) {
  auto progress = rtl::MakeCom<carravel::TDefaultProgressView>();
  host_.comm->replies.push_back(ScriptedReply{.data = kConfiguration});
  ASSERT_TRUE(service_->synSyspzxxCx(progress.Get(), false)) << Error();
  ASSERT_EQ(host_.comm->posted.size(), 1u);
  EXPECT_EQ(host_.comm->posted[0].taskId, "0164");
  EXPECT_EQ(host_.comm->posted[0].body, R"({"data":"3"})");
  EXPECT_EQ(host_.comm->posted[0].progress, progress.Get());
  EXPECT_EQ(host_.comm->posted[0].step, 100);

  EXPECT_TRUE(service_->IsFunctionEnabled("01-01-00-00"));
  EXPECT_TRUE(service_->IsFunctionEnabled("m7-missing") == false);
  EXPECT_FALSE(service_->IsFunctionEnabled("01-02-00-00"));  // in the menu file only
  EXPECT_TRUE(service_->IsServerFunction("99-00-00-00"));
  // Codes come in the order of menuLb, each ended by a line break, and include 99-00-00-00, which
  // the menu lacks.
  EXPECT_EQ(Text(&common::ISyspzxxIntf::GetServerFunctions), "01-00-00-00\r\n01-01-00-00\r\n02-00-00-00\r\n99-00-00-00\r\n");
  // The text has two parts around a comma: menu codes the gateway did not list, then codes
  // switched off by calls. Nothing was switched off yet, so it ends with the comma.
  EXPECT_EQ(Text(&common::ISyspzxxIntf::GetDisabledFunctions), "01-02-00-00\r\n,");
  EXPECT_TRUE(service_->IsSwjgyw("14403000000"));
  // The flags are "Y", "y" and "N": letter case does not matter for a yes.
  EXPECT_TRUE(service_->IsZjdzqz());
  EXPECT_TRUE(service_->IsEnableHj());
  EXPECT_FALSE(service_->IsNdjfgzSbf());
  EXPECT_TRUE(service_->IsKxyzEnabled());
  std::string url = "left over";
  service_->GetKxYhzcUrl(url);
  // GetXtcs would turn the same "null" into the default; this getter does not.
  EXPECT_EQ(url, "null");  // handed out unchanged
  auto agencies = common::NewCodeNameItems();
  agencies->AddCodeName("44030001", "");
  EXPECT_TRUE(service_->IsYbgrzhpzb("10014403000012345", "91440300MA5XXXX", "14403000000", agencies.Get()));
  // Only the letters of the second number are lowered here, and the entry no longer matches: the
  // comparison is exact.
  EXPECT_FALSE(service_->IsYbgrzhpzb("10014403000012345", "91440300ma5xxxx", "14403000000", agencies.Get()));
  rtl::ComPtr<common::IJsxtcsItem> item;
  service_->FindJsxtcs("14403000000", "SBQX", item);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetCsnr(), "15");
  // The name is compared with its case, and a miss sets the item found before to null.
  service_->FindJsxtcs("14403000000", "sbqx", item);
  EXPECT_EQ(item, nullptr);

  // Loaded: nothing is sent, no progress shown.
  EXPECT_TRUE(service_->synSyspzxxCx(nullptr, false));
  EXPECT_EQ(host_.comm->posted.size(), 1u);

  // A forced reload keeps nothing of the last.
  ASSERT_TRUE(Load(R"({"menuLb":[{"menuDm":"01-02-00-00"}],"JS_XTCS":{}})", true));
  EXPECT_EQ(host_.comm->posted.size(), 2u);
  EXPECT_EQ(Text(&common::ISyspzxxIntf::GetServerFunctions), "01-02-00-00\r\n");
  // The new list names only 01-02-00-00, so the three other menu codes are now the missing ones.
  EXPECT_EQ(Text(&common::ISyspzxxIntf::GetDisabledFunctions), "01-00-00-00\r\n01-01-00-00\r\n02-00-00-00\r\n,");
  EXPECT_FALSE(service_->IsSwjgyw("14403000000"));
  EXPECT_FALSE(service_->IsZjdzqz());
  EXPECT_EQ(Xtcs("ENABLE_ROLE_USER"), "dflt");
  // The previous configuration gave 01-01-00-00 this very office; the answer is false because that
  // entry went with the reload.
  EXPECT_FALSE(service_->IsFunctionInSwjg("01-01-00-00", nlohmann::json::array({"14403000000"})));
}

TEST_F(SyspzxxTest, SwitchValuesFollowTheNullAndDefaultRules) {
  EXPECT_EQ(Xtcs("ENABLE_ROLE_USER"), "dflt");  // before the first load
  EXPECT_FALSE(service_->IsKxyzEnabled());
  ASSERT_TRUE(Load(kConfiguration));
  // Empty text and the lower-case text "null" count as absent, while "NULL" is an ordinary value.
  // The number 5 is handed out as text, and names are matched with their case.
  const struct {
    const char* name;
    const char* value;
  } cases[] = {{"ENABLE_ROLE_USER", "Y"}, {"ABSENT", "dflt"}, {"EMPTY", "dflt"}, {"NULLED", "dflt"},
               {"UPPER", "NULL"},         {"COUNT", "5"},     {"enable_role_user", "dflt"}};
  for (const auto& c : cases) EXPECT_EQ(Xtcs(c.name), c.value) << c.name;
}

TEST_F(SyspzxxTest, FailedLoadsReportTheirReasonAndKeepThePreviousState) {
  ASSERT_TRUE(Load(kConfiguration));
  // The reason is the transport's own text when the result is wrong, otherwise "[code]message"
  // from the reply. Complete data does not rescue a reply: the second and fourth cases carry a
  // valid configuration and still fail.
  const struct {
    ScriptedReply reply;
    const char* error;
  } cases[] = {
      {{.result = -1, .error = "系统异常，请稍后再试"}, "系统异常，请稍后再试"},
      {{.result = 2, .data = kConfiguration, .error = "连接超时"}, "连接超时"},  // not the expected result
      {{.type = "ERROR", .code = "E0101", .message = "配置不存在"}, "[E0101]配置不存在"},
      {{.data = kConfiguration, .code = "E0102", .message = "有误"}, "[E0102]有误"},  // SUCCESS but a code
      // No configuration in the data: a failure without a text.
      {{.data = R"({"JS_XTCS":{}})"}, ""},
      {{.data = R"({"menuLb":{}})"}, ""},
      {{.data = "null"}, ""},
      {{.data = R"({"menuLb":[)"}, ""},
  };
  for (const auto& c : cases) {
    host_.comm->replies.push_back(c.reply);
    // The load is forced because the configuration is already there; without force nothing would
    // be sent and the call would succeed.
    EXPECT_FALSE(service_->synSyspzxxCx(nullptr, true)) << c.error;
    EXPECT_EQ(Error(), c.error);
    EXPECT_TRUE(service_->IsFunctionEnabled("01-01-00-00")) << c.error;
  }
  // These failures are left for the caller to read through GetErrorInfo and are not reported to
  // the host.
  EXPECT_EQ(host_.Errors(), std::vector<std::string>{});
}

TEST_F(SyspzxxTest, SwitchingOffCountsEachCallAndTellsTheHost) {
  ASSERT_TRUE(Load(kConfiguration));
  service_->DisableFunctions("01-01-00-00");
  // Spaces around a code are trimmed and blank parts skipped, so this adds exactly one to the
  // count of 01-01-00-00, making two.
  service_->DisableFunctions(" 01-01-00-00 ,\r\n,");
  EXPECT_EQ(HostDisabled(), (std::set<std::string>{"01-01-00-00"}));
  service_->EnableFunctions("01-01-00-00");
  EXPECT_FALSE(service_->IsFunctionEnabled("01-01-00-00"));  // switched off twice, enabled once
  // The host keeps no count, so the first enabling clears the code there while the service still
  // holds one of its two.
  EXPECT_EQ(HostDisabled(), std::set<std::string>{});
  service_->EnableServerFunctions("01-01-00-00");
  EXPECT_TRUE(service_->IsFunctionEnabled("01-01-00-00"));

  // Letter case does not count; the host hears only of server functions.
  service_->DisableFunctions("02-00-00-00,XX-01");
  EXPECT_FALSE(service_->IsFunctionEnabled("02-00-00-00"));
  // 01-01-00-00 is gone from the second part since its count went from 2 to 0.
  EXPECT_EQ(Text(&common::ISyspzxxIntf::GetDisabledFunctions), "01-02-00-00\r\n,02-00-00-00\r\nXX-01\r\n");
  service_->EnableServerFunctions("xx-01,02-00-00-00");
  // Both codes had been passed to the host when switched off. Enabling is passed on for
  // 02-00-00-00 only, as XX-01 is no server function, so XX-01 stays in the host's set.
  EXPECT_EQ(HostDisabled(), (std::set<std::string>{"XX-01"}));
  // The enabled list starts from the gateway's codes, not the menu's: 99-00-00-00 is in it and
  // 01-02-00-00 is not.
  EXPECT_EQ(Text(&common::ISyspzxxIntf::GetEnabledFunctions), "01-00-00-00\r\n01-01-00-00\r\n02-00-00-00\r\n99-00-00-00\r\n");

  service_->DisableAllFunctions();
  // The four menu codes join the XX-01 left from before. 99-00-00-00 is not among them, being
  // absent from the menu.
  EXPECT_EQ(HostDisabled(), (std::set<std::string>{"01-00-00-00", "01-01-00-00", "01-02-00-00", "02-00-00-00", "XX-01"}));
  EXPECT_FALSE(service_->IsFunctionEnabled("01-00-00-00"));
  service_->ClearDisabledFunctions();
  EXPECT_TRUE(service_->IsFunctionEnabled("01-00-00-00"));
  EXPECT_EQ(HostDisabled().size(), 5u);  // the host is not told
}

// An empty exclusion hands the text back as it came, commas included; otherwise the rest is
// rewritten with one code per line. For "A,B,A" without "a", the first A goes whatever its case
// and "B", "A" remain. Blank parts are dropped even when nothing matches.
TEST_F(SyspzxxTest, ExcludeCodesRemovesOneEntryPerExcludedCode) {
  const struct {
    const char* codes;
    const char* excluded;
    const char* result;
  } cases[] = {
      {"A,B,C", "", "A,B,C"},
      {"", "A", ""},
      {"A,B,A", "a", "B\r\nA\r\n"},
      {"A\r\nB\r\n", "B", "A\r\n"},
      {"A, ,B,,", "C", "A\r\nB\r\n"},
  };
  for (const auto& c : cases) {
    std::string result;
    service_->ExcludeCodes(c.codes, c.excluded, result);
    EXPECT_EQ(result, c.result) << c.codes;
  }
  // Excluding is pure text work and switches nothing off. Before the first load the text is wholly
  // empty, without even the comma.
  EXPECT_EQ(Text(&common::ISyspzxxIntf::GetDisabledFunctions), "");
}

TEST_F(SyspzxxTest, FiltersSwitchOffWhatServesNoneOfTheCompanysKindsOrOffices) {
  ASSERT_TRUE(Load(kConfiguration));
  // Kind 02 is found in "01,02" and in "02", but not in "01" or "03", which decides the four
  // answers below.
  common::GetIKjywrInfo()->SetJfrlx("02");
  service_->FilterFunctionsByJfrlx();
  EXPECT_TRUE(service_->IsFunctionEnabled("01-00-00-00"));
  EXPECT_FALSE(service_->IsFunctionEnabled("01-01-00-00"));
  EXPECT_FALSE(service_->IsFunctionEnabled("02-00-00-00"));
  EXPECT_TRUE(service_->IsFunctionEnabled("99-00-00-00"));
  // Clears the first filter's result, which would otherwise still hold 01-01-00-00 and 02-00-00-00
  // off.
  service_->ClearDisabledFunctions();

  // 01-00 and 02-00 serve every office; 01-01 serves the company's office for kind 01; 99-00 does not.
  service_->FilterFunctionsBySwjg(rtl::ParseJson(
      R"([{"jfrlx":"01","swjgDmLb":["14403010000"]},{"jfrlx":"02","swjgDmLb":["14403000000"]}])"));
  EXPECT_TRUE(service_->IsFunctionEnabled("01-00-00-00"));
  EXPECT_TRUE(service_->IsFunctionEnabled("01-01-00-00"));
  // Stays on although the company has no office for its kind 03, because a null office list is not
  // checked against kinds.
  EXPECT_TRUE(service_->IsFunctionEnabled("02-00-00-00"));
  EXPECT_FALSE(service_->IsFunctionEnabled("99-00-00-00"));

  const nlohmann::json none = nlohmann::json::array();
  // A function that serves every office answers true even for an empty list of offices.
  EXPECT_TRUE(service_->IsFunctionInSwjg("02-00-00-00", none));
  EXPECT_FALSE(service_->IsFunctionInSwjg("01-02-00-00", none));  // no pair
  // One matching office is enough; the unknown "x" does no harm.
  EXPECT_TRUE(service_->IsFunctionInSwjg("01-01-00-00", nlohmann::json::array({"x", "14403010000"})));
  EXPECT_FALSE(service_->IsFunctionInSwjg("01-01-00-00", none));
}

// Here result 2 is the expected one, whereas the configuration load refuses it.
TEST_F(SyspzxxTest, QueryParametersComeAsALateAnswerWithTheirSerialNumber) {
  host_.comm->replies.push_back(ScriptedReply{
      .result = 2,
      .data = R"([{"csdm":"A","csnr":"1","swjg_dm":"X"},{"csdm":"A","csnr":"null","swjg_dm":"Y"}])"});
  ASSERT_TRUE(service_->synCxkxtcsCx(nullptr, false)) << Error();
  ASSERT_EQ(host_.comm->posted.size(), 1u);
  EXPECT_EQ(host_.comm->posted[0].taskId, "0217");
  // The serial number is new to the test, so only its length is checked, and the size of 1 shows
  // that nothing else is sent.
  const nlohmann::json body = rtl::ParseJson(host_.comm->posted[0].body);
  EXPECT_EQ(body.size(), 1u);
  EXPECT_EQ(body["yblsh"].get<std::string>().size(), 32u);
  EXPECT_EQ(host_.comm->posted[0].progress, nullptr);
  std::string csnr;
  service_->GetCxkxtcs("A", csnr);
  // Two entries are named A; without an office the first one answers.
  EXPECT_EQ(csnr, "1");
  service_->GetSwjgCxkxtcs("Y", "A", csnr);
  // The entry for office Y holds the text "null", which is read as empty.
  EXPECT_EQ(csnr, "");
  service_->GetSwjgCxkxtcs("X", "A", csnr);
  EXPECT_EQ(csnr, "1");
  EXPECT_TRUE(service_->synCxkxtcsCx(nullptr, false));
  EXPECT_EQ(host_.comm->posted.size(), 1u);

  // Answered at once is not the task's answer; a forced reload replaces the list.
  host_.comm->replies.push_back(ScriptedReply{.result = 1, .data = "[]", .error = ""});
  EXPECT_FALSE(service_->synCxkxtcsCx(nullptr, true));
  host_.comm->replies.push_back(ScriptedReply{.result = 2, .data = R"([{"csdm":"B","csnr":"2"}])"});
  ASSERT_TRUE(service_->synCxkxtcsCx(nullptr, true));
  service_->GetCxkxtcs("A", csnr);
  EXPECT_EQ(csnr, "");

  // Data that is no array, no JSON included, is a load that keeps the list.
  for (const char* data : {"{}", "not json"}) {
    host_.comm->replies.push_back(ScriptedReply{.result = 2, .data = data});
    // Unlike the configuration load, unusable data still counts as success here, so the return
    // value does not tell whether the list changed.
    EXPECT_TRUE(service_->synCxkxtcsCx(nullptr, true)) << data;
    service_->GetCxkxtcs("B", csnr);
    EXPECT_EQ(csnr, "2") << data;
  }
}

TEST_F(SyspzxxTest, OneConfigurationMemberIsFetchedWithoutChangingTheStoredOne) {
  // A SUCCESS reply with an error code is accepted here, though synSyspzxxCx refuses one.
  host_.comm->replies.push_back(ScriptedReply{.type = "SUCCESS", .data = kConfiguration, .code = "E1"});
  nlohmann::json value;
  ASSERT_TRUE(service_->synGetXtpzxx("menuLb", value)) << Error();
  EXPECT_EQ(value.size(), 4u);
  EXPECT_EQ(host_.comm->posted[0].taskId, "0164");
  // Nothing was loaded before, and the fetched menuLb has not been stored, so its first code is
  // still unknown.
  EXPECT_FALSE(service_->IsServerFunction("01-00-00-00"));
  host_.comm->replies.push_back(ScriptedReply{.data = kConfiguration});
  // Member names are matched with their case, and the error repeats the name asked for.
  EXPECT_FALSE(service_->synGetXtpzxx("menulb", value));
  EXPECT_EQ(Error(), "不存在配置信息：menulb");
}

// Mode "a" shows the entry and "X" hides it without a request. In modes W and B the gateway
// decides, and ZNNF_KZWD picks which codes are sent: offices for "SWJG", agencies for "sbjg".
TEST_F(SyspzxxTest, TheTaxServiceEntryAsksTheGatewayOnlyInItsModes) {
  const nlohmann::json offices = {"14403000000"};
  const nlohmann::json agencies = {"44030001"};
  ASSERT_TRUE(Load(R"({"menuLb":[],"JS_XTCS":{"ZNNF_KQFS":"a"}})", true));
  EXPECT_TRUE(service_->ZnnfVisible(offices, agencies));
  ASSERT_TRUE(Load(R"({"menuLb":[],"JS_XTCS":{"ZNNF_KQFS":"X"}})", true));
  EXPECT_FALSE(service_->ZnnfVisible(offices, agencies));
  // The two posts are the two loads; neither ZnnfVisible call added one.
  EXPECT_EQ(host_.comm->posted.size(), 2u);

  ASSERT_TRUE(Load(R"({"menuLb":[],"JS_XTCS":{"ZNNF_KQFS":"W","ZNNF_KZWD":"SWJG"}})", true));
  host_.comm->replies.push_back(ScriptedReply{.data = "y"});
  EXPECT_TRUE(service_->ZnnfVisible(offices, agencies));
  EXPECT_EQ(host_.comm->posted.back().taskId, "0290");
  EXPECT_EQ(host_.comm->posted.back().body, R"({"jgdmLb":["14403000000"],"znnf_kqfs":"W","znnf_kzwd":"SWJG"})");

  ASSERT_TRUE(Load(R"({"menuLb":[],"JS_XTCS":{"ZNNF_KQFS":"B","ZNNF_KZWD":"sbjg"}})", true));
  host_.comm->replies.push_back(ScriptedReply{.type = "ERROR", .code = "E9", .message = "不可用"});
  EXPECT_FALSE(service_->ZnnfVisible(offices, agencies));
  EXPECT_EQ(host_.comm->posted.back().body, R"({"jgdmLb":["44030001"],"znnf_kqfs":"B","znnf_kzwd":"sbjg"})");
  host_.comm->replies.push_back(ScriptedReply{.result = -2, .error = "连接超时"});
  EXPECT_FALSE(service_->ZnnfVisible(offices, agencies));
  // A failed query hides the entry and, since the caller gets only a bool, its reason goes to the
  // host.
  EXPECT_EQ(host_.Errors(), (std::vector<std::string>{"查询智能纳服是否可见失败：[E9]不可用", "查询智能纳服是否可见失败：连接超时"}));
}

TEST_F(SyspzxxTest, TemplateFilesAreFetchedOnceWhileTheyStayOnDisk) {
  common::GetIKjywrInfo()->SetDjxh("10014403000012345");
  host_.platform->folders["M7"] = folder_.Path();
  // "报表.fr3" and the bytes "ABC" in Base64 (computed with Python).
  host_.comm->replies.push_back(ScriptedReply{.data = "QUJD"});
  std::string path;
  ASSERT_TRUE(service_->getTemplateFiles("报表.fr3", path)) << Error();
  EXPECT_EQ(host_.comm->posted[0].taskId, "0311");
  // The file name travels as Base64, next to the company's number set above.
  EXPECT_EQ(host_.comm->posted[0].body, R"({"data":"5oql6KGoLmZyMw==","djxh":"10014403000012345"})");
  EXPECT_EQ(path, folder_.Path() + "Temp\\报表.fr3");
  EXPECT_EQ(folder_.Read("Temp/报表.fr3"), "ABC");
  ASSERT_TRUE(service_->getTemplateFiles("报表.fr3", path));
  EXPECT_EQ(host_.comm->posted.size(), 1u);

  // A remembered fetch counts only while its file exists, so deleting the file brings a second
  // request.
  std::filesystem::remove(folder_.FullPath("Temp/报表.fr3"));
  host_.comm->replies.push_back(ScriptedReply{.data = "QUJD"});
  ASSERT_TRUE(service_->getTemplateFiles("报表.fr3", path));
  EXPECT_EQ(host_.comm->posted.size(), 2u);

  const struct {
    const char* name;
    ScriptedReply reply;
    const char* error;
  } failures[] = {
      {"a.fr3", {.data = "NULL"}, "缺少模板文件：a.fr3"},
      {"a.fr3", {.data = ""}, "缺少模板文件：a.fr3"},
      {"a.fr3", {.data = "not base64!"}, "模板文件数据无效：a.fr3"},
      {"a.fr3", {.type = "ERROR", .code = "E7", .message = "无此模板"}, "[E7]无此模板"},
  };
  // The same name is asked for repeatedly and still reaches the gateway, because a failed fetch is
  // not remembered.
  for (const auto& f : failures) {
    host_.comm->replies.push_back(f.reply);
    EXPECT_FALSE(service_->getTemplateFiles(f.name, path));
    EXPECT_EQ(Error(), f.error);
  }
  EXPECT_FALSE(folder_.Exists("Temp/a.fr3"));
  const size_t sent = host_.comm->posted.size();
  // Names with a folder part and the empty name are refused before anything is sent, which keeps
  // the written file inside Temp.
  for (const char* name : {"../x.fr3", "sub/x.fr3", "sub\\x.fr3", ""}) {
    EXPECT_FALSE(service_->getTemplateFiles(name, path)) << name;
  }
  EXPECT_EQ(host_.comm->posted.size(), sent);
}

// Uses no fixture, as SyspzxxTest would write the menu file whose absence is tested.
TEST(SyspzxxMenuFileTest, WithoutItsMenuFileTheServiceIsNotMade) {
  ConfigFolder folder;
  EXPECT_THROW(
      {
        try {
          // EXPECT_THROW checks only the type, so the message is compared in the handler and the
          // exception thrown on.
          CreateService<common::ISyspzxxIntf>(carravel::kSyspzxxImplClass);
        } catch (const rtl::Exception& e) {
          EXPECT_EQ(std::string(e.what()), "未找到菜单配置文件：" + folder.Path() + "AppComs\\Modules\\MIREXAppMnuch.app");
          throw;
        }
      },
      rtl::Exception);
  // A file that is present but has unusable content stops the service from being made just the
  // same.
  folder.Write("AppComs/Modules/MIREXAppMnuch.app", "digest that does not match");
  EXPECT_THROW(CreateService<common::ISyspzxxIntf>(carravel::kSyspzxxImplClass), rtl::Exception);
}

}  // namespace
