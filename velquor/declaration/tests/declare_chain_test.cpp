// 提交申报 over the scripted manager: the chain's stops with their texts in order, the deadline days, the
// two monitors with their poll limits, the confirmation dialog's loop and tick, and what follows a
// submission (the home page's items, the result fetching of every declaration since the view opened).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/intf/zcpt_service_intf.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/home_page_stand_in.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/virtual_clock.h"
#include "velquor/declaration/hdsbfsqr_dialog.h"
#include "velquor/declaration/sbfcfsb_sjck_dialog.h"
#include "velquor/core/home_page_notice.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

using testing::DeclItemRow;

// On a chain that passes the deadline check this notice is the only message before the
// confirmation dialog.
constexpr char kCountNotice[] = "请核对缴费人数，如需做职工减员操作，请先去相关部门办理减员后再进行社保费申报！";

// The support platform: records each request and answers the polls from its replies (the last repeated).
class ChainZcptService : public rtl::InterfacedObject<common::IZcptServiceIntf> {
public:
  std::string GetErrorMsg() override { return error; }
  void SetErrorMsg(const std::string& message) override { error = message; }
  // The request is accepted each time, so a test steers the outcome through the poll replies
  // alone.
  bool synInvokeZcpt(const nlohmann::json& request, std::string& serialNo) override {
    requests.push_back(request);
    serialNo = "SERIAL1";
    return true;
  }
  int32_t synInvokeZcptFk(const std::string&, const std::string& key, nlohmann::json& result, bool) override {
    keys.push_back(key);
    // The key is stored first, so the first poll takes reply 0. Past the end the last reply
    // repeats: with two replies, polls 1, 2, 3 take 0, 1, 1. The list must not be empty, or size()
    // - 1 would wrap around.
    const auto& [state, reply] = replies[std::min(keys.size() - 1, replies.size() - 1)];
    result = reply;
    return state;
  }

  std::string error;
  std::vector<nlohmann::json> requests;
  std::vector<std::string> keys;
  // The first value is the poll's state, 0 for an answer and 1 for still running. This default
  // answers at once with a code that lets the chain go on.
  std::vector<std::pair<int32_t, nlohmann::json>> replies{{0, {{"cljgdm", "0000000"}}}};
};

// The task key is built from the merge key, so item "A" is known as "TK-A" in the duplicate
// monitor's start call.
nlohmann::json ChainItem(const std::string& swjg, const std::string& ssq, const std::string& merge) {
  nlohmann::json row = DeclItemRow("DW001", ssq, merge, 1000, 160);
  row["swjgDm"] = swjg;
  row["taskKey"] = "TK-" + merge;
  return row;
}

// The members are public because the case tables hold lambdas that reach them through a reference
// to this class; protected members could not be used that way from a test body.
class DeclareChainTest : public ::testing::Test, public testing::DeclViewWorld {
public:
  DeclareChainTest() {
    rtl::SetClock(&clock);
    services.library->Register(common::IZcptServiceIntf::IID, zcpt.Get());
  }
  // SetClock keeps a pointer to the member clock, so it must be reset before the members are
  // destroyed, which happens after this body.
  ~DeclareChainTest() override { rtl::SetClock(nullptr); }

  // Opens the view on the items with the manager's answers beside them.
  void OpenOn(const nlohmann::json& items, nlohmann::json script = nlohmann::json::object()) {
    // These answers replace whatever the test passed under the same names; other entries, such as
    // QuerySbqxRules, stay in the script.
    script["PrepareWorkData"] = {{"result", true}};
    script["DownloadUndeclaredItems"] = {{"result", static_cast<int>(items.size())}};
    script["HasZgmx"] = {{"result", false}};
    // Passes by default, but a case that scripts its own refusal keeps it.
    if (!script.contains("CheckSbxx")) script["CheckSbxx"] = {{"result", true}};
    script["items"] = items;
    Script(script);
    Open();
    // Drops the messages of the opening so that a test reads only those of the declaration.
    Messages();
  }
  void Choose(std::initializer_list<int> indexes) {
    for (int i : indexes) view->Items()->GetItem(i)->SetSelected(true);
  }
  // 提交申报; the confirmation dialog, when it comes, is cancelled unless a test answers it.
  void Declare() { view->btnTjsbClick(nullptr); }

  rtl::VirtualClock clock{rtl::EncodeDate(2026, 1, 5) + 0.375};
  rtl::ComPtr<ChainZcptService> zcpt = rtl::MakeCom<ChainZcptService>();
};

TEST_F(DeclareChainTest, EachCheckStopsWithItsTextAndNothingIsSubmitted) {
  // The two items differ in period and merge key only, so the period checks are what tells them
  // apart.
  const nlohmann::json twoPeriods = {ChainItem("14403050000", "2024-01", "A"), ChainItem("14403050000", "2024-02", "B")};
  struct StopCase {
    const char* name;
    nlohmann::json items;
    std::function<void(DeclareChainTest&, nlohmann::json&)> arrange;
    std::vector<int> chosen;
    std::string text;  // the last box shown
  };
  // Each case changes only what its check needs: arrange sets up the world or adds to the
  // manager's script, and rows that need another field are built by a lambda called on the spot.
  // In the wage monitor case the first reply is still running and the second carries the refusing
  // code.
  const std::vector<StopCase> stops = {
      {"nothing chosen", twoPeriods, [](auto&, auto&) {}, {}, "请选择需要申报的数据。"},
      {"not current",
       {[] { auto r = ChainItem("14403050000", "2024-01", "A"); r["isCurrent"] = false; return r; }()},
       [](auto&, auto&) {},
       {0},
       "系统暂不支持申报非本月生成的征集信息，请核对后重新提交。如需申报非本月生成的征集信息，请至税务大厅办理。"},
      {"manager check",
       twoPeriods,
       [](auto&, nlohmann::json& s) { s["CheckSbxx"] = {{"result", false}, {"error", "存在已申报的数据"}}; },
       {0},
       "存在已申报的数据"},
      {"one data source",
       {ChainItem("14403050000", "2024-01", "A"),
        [] { auto r = ChainItem("14403050000", "2024-01", "B"); r["sjly"] = "03"; return r; }()},
       [](auto&, auto&) {},
       {0, 1},
       "单次只能申报一个数据来源的社保费，请核对后重新提交。"},
      {"area 31 one period",
       twoPeriods,
       [](DeclareChainTest& t, auto&) { t.services.host.platform->SetAreaCode("31"); },
       {0, 1},
       "单笔只能申报同一属期的社保费，请核对后重新提交。"},
      {"period rules",
       {[] {
         auto r = ChainItem("14403050000", "2024-01", "A");
         r["sbjbjgDm"] = "440300100";
         r["xzlxDm"] = "310";
         r["sylxDm"] = "02";
         return r;
       }()},
       [](DeclareChainTest& t, auto&) { t.differ->values["/EnableSbfsbqxkz"] = "Y"; },
       {0},
       "\n\r职工基本医疗保险（二档）须在每月20日前申报"},
      {"one levy notice",
       {[] { auto r = ChainItem("14403050000", "2024-01", "A"); r["zjtzlsh"] = "N1"; return r; }(),
        [] { auto r = ChainItem("14403050000", "2024-01", "B"); r["zjtzlsh"] = "N2"; return r; }()},
       [](auto&, auto&) {},
       {0, 1},
       "单笔只能申报一个征集通知流水号的社保费，请核对后重新提交。"},
      {"one period",
       twoPeriods,
       [](DeclareChainTest& t, auto&) { t.differ->values["/RcsbCtrl"] = "y"; },
       {0, 1},
       "本次提交的社保费存在跨属期，单次只能提交一个费款所属期的社保费，请核对后重新提交。"},
      {"area 54 one agency",
       {ChainItem("14403050000", "2024-01", "A"),
        [] { auto r = ChainItem("14403050000", "2024-01", "B"); r["sbjbjgDm"] = "440304000"; return r; }()},
       [](DeclareChainTest& t, auto&) { t.services.host.platform->SetAreaCode("54"); },
       {0, 1},
       "根据人社和医保部门相关规定，不同社保经办机构的社保费应缴信息需要分开申报，请选择社保经办机构查询条件，分开提交申报。"},
      {"area 33 old periods",
       {ChainItem("14403050000", "2021-12", "A")},
       [](DeclareChainTest& t, auto&) { t.services.host.platform->SetAreaCode("33"); },
       {0},
       "不可申报费款所属期起≤2021年12月的未申报数据，请核对后再提交！"},
      {"day window",
       {ChainItem("14403050000", "2024-01", "A")},
       [](DeclareChainTest& t, auto&) {
         t.syspzxx->zqkzAnswer = 1;
         t.syspzxx->zqkzStart = "1";
         t.syspzxx->zqkzEnd = "15";
       },
       {0},
       "深圳市社会保险基金管理局南山分局可申报时间为每个月1~15号\r\n不在申报时间内不允许申报社保费"},
      {"specific work injury apart",
       {ChainItem("14403050000", "2024-01", "A"),
        [] { auto r = ChainItem("14403050000", "2024-01", "B"); r["xzlxDm"] = "410"; return r; }()},
       [](DeclareChainTest& t, auto&) { t.syspzxx->xtcs["TDRYGSBX_XZLXDM"] = "410,420"; },
       {0, 1},
       "特定工伤险种数据需单独申报，请核对后重新提交。"},
      {"annual wage table missing",
       {ChainItem("14403050000", "2024-01", "A")},
       [](DeclareChainTest& t, auto&) {
         t.syspzxx->ndjfgzSbf = true;
         t.syspzxx->enabledFunctions = {"M7300-01-03-01-02", "NONFUNCTION001"};
       },
       {0},
       "未获取到缴费工资生效月份配置表，请联系配置人员进行配置！"},
      {"wage monitor refuses",
       {ChainItem("14403050000", "2024-01", "A")},
       [](DeclareChainTest& t, auto&) { t.zcpt->replies = {{1, nullptr}, {0, {{"cljgdm", "C300189"}}}}; },
       {0},
       "该单位存在应申报未申报缴费工资的职工，请前往工资申报模块查看。"},
      {"duplicate monitor fails",
       {ChainItem("14403050000", "2024-01", "A")},
       [](auto&, nlohmann::json& s) {
         s["StartCfsbJk"] = {{"out", {{"taskId", "T1"}}}};
         s["PollCfsbJk"] = {{"result", -1}, {"error", "监控失败"}};
       },
       {0},
       "监控失败"},
  };
  for (const StopCase& c : stops) {
    SCOPED_TRACE(c.name);
    DeclareChainTest& world = *this;
    nlohmann::json script = nlohmann::json::object();
    // All cases share one fixture, so the view is released and the settings that cases change are
    // put back before the next one.
    if (view != nullptr) view->Free();
    view = nullptr;
    services.host.platform->SetAreaCode("4403");
    differ->values.erase("/RcsbCtrl");
    differ->values.erase("/EnableSbfsbqxkz");
    syspzxx->zqkzAnswer = 0;
    syspzxx->xtcs.clear();
    syspzxx->ndjfgzSbf = false;
    zcpt->replies = {{0, {{"cljgdm", "0000000"}}}};
    // The number of keys picks the next reply, so it must start from zero for a case with several
    // replies to begin at its first.
    zcpt->keys.clear();
    // Runs after the resets, which would undo its settings, and before OpenOn, which takes the
    // script and opens the view under those settings.
    c.arrange(world, script);
    OpenOn(c.items, script);
    Choose({});
    for (int i : c.chosen) view->Items()->GetItem(i)->SetSelected(true);
    Declare();
    const std::vector<std::string> shown = Messages();
    ASSERT_FALSE(shown.empty());
    // Only the last box is compared, because notices of earlier steps may come before the one that
    // stops the chain.
    EXPECT_EQ(shown.back(), c.text);
    EXPECT_TRUE(manager_calls("SubmitDeclaration").empty());
    EXPECT_TRUE(view->Enabled());
  }
  // Counted over all cases: no stop got as far as the confirmation dialog or the list of
  // duplicates.
  EXPECT_TRUE(driver.ModalsShown().empty());
}

// The deadline rule: empty first day means 0, "15" the last; on the 20th the line stops, on the 15th the
// chain goes on to the confirmation dialog. Two items of one agency, type and period ask and warn once.
TEST_F(DeclareChainTest, TheDeadlineStopsOnTheTwentiethAndPassesOnTheFifteenth) {
  const nlohmann::json rules = {{{"sbjbjgDmLb", {"440305000"}}, {"xzlxDm", "110"}, {"sqxz", "02"},
                                 {"yxsbjfrqq", ""}, {"yxsbjfrqz", "15"}}};
  for (int day : {20, 15}) {
    SCOPED_TRACE(day);
    // A clock for this day replaces the fixture's. It lives only for this round, so the fixture's
    // clock is set again at the end of the round.
    rtl::VirtualClock dated(rtl::EncodeDate(2026, 1, day) + 0.375);
    rtl::SetClock(&dated);
    if (view != nullptr) view->Free();
    view = nullptr;
    syspzxx->xtcs["ENABLE_SBJFQXJK"] = "Y";
    // Switches the duplicate monitor off, which leaves the deadline as the only difference between
    // the two days.
    syspzxx->xtcs["ENABLE_DWSBFCFSBJK"] = "N";
    OpenOn({ChainItem("14403050000", "2024-01", "A"), ChainItem("14403050000", "2024-01", "B")},
           {{"QuerySbqxRules", {{"out", {{"rules", rules}}}}}});
    Choose({0, 1});
    bool confirmed = false;
    // An answer is prepared only for the day that reaches the dialog; on the 20th it would stay
    // unused.
    if (day == 15) {
      driver.OnNextModal([&](vcl::TCustomForm& form) {
        confirmed = true;
        dynamic_cast<TFrmHdsbfsqr&>(form).btnCancel->Click();
      });
    }
    Declare();
    const std::vector<std::string> shown = Messages();
    const auto queries = manager_calls("QuerySbqxRules");
    ASSERT_FALSE(queries.empty());
    // Both items have the same agency and type, so the rules are asked for once, with a single
    // entry.
    EXPECT_EQ(queries.back().arguments[0], rtl::ParseJson(R"([{"sbjbjgDmLb":["440305000"],"xzlxDm":"110"}])"));
    if (day == 20) {
      ASSERT_EQ(shown.size(), 1u);
      // The rule's empty first day appears as 0 in the range, and two items under one rule give
      // one line.
      EXPECT_EQ(shown[0], "深圳市社会保险基金管理局南山分局下[企业职工基本养老保险]2024-01至2024-01属期数据可申报时间为每个月0-15号");
      EXPECT_FALSE(confirmed);
    } else {
      // The last day belongs to the window: on the 15th the count notice is the only message.
      EXPECT_EQ(shown, std::vector<std::string>{kCountNotice});
      EXPECT_TRUE(confirmed);
    }
    rtl::SetClock(&clock);
  }
}

// The monitor's request: the office cut to the area's level, one object per key, the company's unit
// declaration number; 120 polls without an answer let the declaration go on.
// Area "45": what the chosen offsets leave of the balance is told, the chain goes on, and the offset
// notice follows.
TEST_F(DeclareChainTest, TheLeftoverBalanceIsToldInAreaFortyFiveAndDoesNotStop) {
  services.host.platform->SetAreaCode("45");
  differ->values["45/sfyxdcsbyclxx"] = "01";
  syspzxx->xtcs["ENABLE_DWSBFCFSBJK"] = "N";
  // The two items can be offset by 160 each, 320 together. A balance of 1500 leaves 1500 - 320 =
  // 1,180.00 to be told; a balance of 320 leaves nothing, so the offset notice alone is expected.
  struct LeftoverCase {
    const char* balance;
    std::vector<std::string> told;
  } const leftoverCases[] = {
      {"1500",
       {"该单位尚余1,180.00元可抵缴，请在申报后及时办理退费",
        "本次申报使用了可抵缴余额进行费款抵缴，请仔细核实本次申报的各险种应缴费额、抵缴费额、实缴费额。如本次申报实缴费额为0，"
        "一旦确认不允许作废申报。"}},
      {"320",
       {"本次申报使用了可抵缴余额进行费款抵缴，请仔细核实本次申报的各险种应缴费额、抵缴费额、实缴费额。如本次申报实缴费额为0，"
        "一旦确认不允许作废申报。"}},
  };
  for (const LeftoverCase& c : leftoverCases) {
    SCOPED_TRACE(c.balance);
    if (view != nullptr) view->Free();
    view = nullptr;
    // The text before "=" joins the agency, the unit and the three levy codes of these items, as
    // the wage monitor's request below lists them; it must match for the balance to be found.
    OpenOn({ChainItem("14403050000", "2024-01", "A"), ChainItem("14403050000", "2024-01", "B")},
           {{"QueryKdjye",
             {{"out", {{"enabled", "1"}, {"balances", {std::string("440305000DW00110201102010700102010701=") + c.balance}}}}}}});
    Choose({0, 1});
    // The list of shown forms grows over both cases, so the one expected dialog is counted from
    // here.
    const size_t modals = driver.ModalsShown().size();
    driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnCancel->Click(); });
    Declare();
    std::vector<std::string> shown = Messages();
    ASSERT_GE(shown.size(), c.told.size());
    // Keeps only the end of the list, since other notices come first; the size check above keeps
    // the iterator from going before the beginning.
    shown.erase(shown.begin(), shown.end() - static_cast<long>(c.told.size()));
    EXPECT_EQ(shown, c.told);
    EXPECT_EQ(driver.ModalsShown().size(), modals + 1);
  }
}

TEST_F(DeclareChainTest, TheWageMonitorSendsOneObjectPerKeyAndPassesAfterOneHundredTwentyPolls) {
  companyService->Script().Load({{"GetDwsbdjxh", {{"out", {{"text", "DJ-440300"}}}}}}, "companyService", {});
  syspzxx->xtcs["ENABLE_DWSBFCFSBJK"] = "N";
  // A single "still running" reply is repeated for each poll, so the monitor never gets an answer.
  zcpt->replies = {{1, nullptr}};
  // The other period gives this item a key of its own, and the text "null" as its code has to be
  // sent as an empty one.
  nlohmann::json other = ChainItem("14403050000", "2024-02", "C");
  other["zszmDm"] = "null";
  OpenOn({ChainItem("14403050000", "2024-01", "A"), ChainItem("14403050000", "2024-01", "B"), other});
  Choose({0, 1, 2});
  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnCancel->Click(); });
  Declare();
  // The one form is the confirmation dialog: running out of polls does not stop the declaration.
  EXPECT_EQ(driver.ModalsShown().size(), 1u);
  ASSERT_EQ(zcpt->requests.size(), 1u);
  const nlohmann::json& request = zcpt->requests[0];
  // The id is made anew for each request, so its length is checked and its value is then used to
  // find the private values.
  const std::string requestId = request["commonValues"]["requestId"];
  EXPECT_EQ(requestId.size(), 32u);
  EXPECT_EQ(request["commonValues"], nlohmann::json({{"swjgCode", "14403000000"}, {"requestId", requestId},
                                                     {"swsxId", "YWLX08050432"}, {"dyfId", "5"}, {"jfrlx", "3"}}));
  const nlohmann::json& objects = request["privateValues"][requestId]["dwyclxxResultList"];
  EXPECT_EQ(request["privateValues"][requestId]["dwsbdjxh"], "DJ-440300");
  EXPECT_EQ(request["privateValues"][requestId]["sbqd"], "WB.ZJNB.GSSBF");
  // Three items give two objects: A and B agree in all the key's parts and are sent once, C
  // differs in its period.
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], rtl::ParseJson(R"({"lymxId": null, "sbjbjgdm": "440305000", "dwsbbm": "DW001",
    "jflx": "00", "fkssqq": "20240101", "fkssqz": "20240131", "xzlx": "110", "zsxm": "10201", "zspm": "102010700",
    "zszm": "102010701", "jfrs": null, "sbywxtbm": "32"})"));
  EXPECT_EQ(objects[1]["zszm"], "");
  // The period's end is the real last day of the month, the 29th in February 2024.
  EXPECT_EQ(objects[1]["fkssqz"], "20240229");
  EXPECT_EQ(zcpt->keys.size(), 120u);
  // The polls ask with the request's own id, not with the serial number that the start call
  // returned.
  EXPECT_EQ(zcpt->keys[0], requestId);
}

TEST_F(DeclareChainTest, TheWageMonitorsQuestionDecidesAndAReplyWithoutACodePasses) {
  syspzxx->xtcs["ENABLE_DWSBFCFSBJK"] = "N";
  struct MonitorReplyCase {
    // Only the code "T300009" asks the user, and "no" stops the chain. A reply that is no object,
    // or an object without a "cljgdm", passes without a question.
    nlohmann::json reply;
    int answer;  // 0: no question
    bool reachesDialog;
  } const replyCases[] = {
      {{{"cljgdm", "T300009"}}, host::kAnswerNo, false},
      {{{"cljgdm", "T300009"}}, host::kAnswerYes, true},
      {"no json object", 0, true},
      {{{"other", 1}}, 0, true},
  };
  for (const MonitorReplyCase& c : replyCases) {
    SCOPED_TRACE(c.reply.dump());
    if (view != nullptr) view->Free();
    view = nullptr;
    zcpt->replies = {{0, c.reply}};
    OpenOn(nlohmann::json::array({ChainItem("14403050000", "2024-01", "A")}));
    Choose({0});
    // An answer is queued only where a question is expected, so none is left over for the next
    // case.
    if (c.answer != 0) services.host.ui->QueueAnswer(c.answer);
    bool reached = false;
    if (c.reachesDialog) {
      driver.OnNextModal([&](vcl::TCustomForm& form) {
        reached = true;
        dynamic_cast<TFrmHdsbfsqr&>(form).btnCancel->Click();
      });
    }
    Declare();
    // Compared in both directions: the refused case must not reach the dialog, and the others
    // must.
    EXPECT_EQ(reached, c.reachesDialog);
  }
}

// The duplicate monitor runs unless "N"; 60 polls a round; "yes" waits another round, "no" lets the
// declaration go on; its duplicates are shown and 确认提交 continues.
TEST_F(DeclareChainTest, TheDuplicateMonitorPollsSixtyARoundAndItsTimeOutAnsweredNoPasses) {
  // With 1000 running answers the first round ends after 60 polls and "no" passes. With 70, "yes"
  // starts a second round, which gets ten more running answers and then the result: 60 + 10 + 1 =
  // 71.
  struct DuplicateRoundCase {
    const char* name;
    std::string switchValue;
    int polls;                // running answers before the duplicates
    std::vector<int> answers; // to the time-out question
    int expectedPolls;
    bool duplicatesShown;
  } const roundCases[] = {
      {"switched off", "n", 0, {}, 0, false},
      {"timed out, no", "", 1000, {host::kAnswerNo}, 60, false},
      {"timed out, yes, then found", "Y", 70, {host::kAnswerYes}, 71, true},
  };
  for (const DuplicateRoundCase& c : roundCases) {
    SCOPED_TRACE(c.name);
    if (view != nullptr) view->Free();
    view = nullptr;
    // The polls are counted per case, so the calls of earlier cases are cleared.
    journal->Clear();
    // The lower-case "n" also switches the monitor off, while an empty value leaves it running.
    syspzxx->xtcs["ENABLE_DWSBFCFSBJK"] = c.switchValue;
    nlohmann::json duplicate = {{"xm", "张三"}, {"sfzjhm", "440301199001011234"}, {"xzlx_dm", "110"},
                                {"fkssqq", "2024-01"}, {"fkssqz", "2024-01"}, {"jkgz", "01"},
                                {"cfsbXzlxDmList", {"110"}}};
    OpenOn({ChainItem("14403050000", "2024-01", "A"), ChainItem("14403060000", "2024-01", "B")},
           {{"StartCfsbJk", {{"out", {{"taskId", "T1"}}}}},
            {"PollCfsbJk", {{"polls", c.polls}, {"result", 0}, {"out", {{"duplicates", {duplicate}}}}}}});
    Choose({0, 1});
    for (int answer : c.answers) services.host.ui->QueueAnswer(answer);
    bool shown = false;
    // The forms are answered in the order set here, so the duplicates' answer has to come before
    // that of the confirmation dialog.
    if (c.duplicatesShown) {
      driver.OnNextModal([&](vcl::TCustomForm& form) {
        shown = true;
        dynamic_cast<TFrmSbfcfsbSjck&>(form).btnLjtj->Click();
      });
    }
    // Each case ends in the confirmation dialog, whether the monitor was off, timed out or had its
    // duplicates accepted.
    driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnCancel->Click(); });
    Declare();
    EXPECT_EQ(shown, c.duplicatesShown);
    EXPECT_EQ(static_cast<int>(manager_calls("PollCfsbJk").size()), c.expectedPolls);
    if (c.expectedPolls > 0) {
      // The chosen items go into one start call with both task keys, although their offices
      // differ.
      EXPECT_EQ(manager_calls("StartCfsbJk")[0].arguments, rtl::ParseJson(R"([["TK-A","TK-B"],0])"));
    }
    // Nothing left over means that the time-out question came exactly as often as the case
    // expects.
    EXPECT_EQ(services.host.ui->PendingAnswers(), 0u);
  }
}

}  // namespace
}  // namespace velquor
