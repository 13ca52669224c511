// The declaration records view over the scripted declaration, payment and batched-declaration managers on
// a virtual clock: the first load, the date-range check and the condition, the search with its one state
// refresh, the refresh's calls and polls, the row texts and actions by state, the clicks, voiding with and
// without the automatic fetch, the columns by the switches and the reload message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "controls/count_down_form.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_fpsb.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "host/scripted/scripted_payment_mgr.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/view_registry.h"
#include "velquor/declaration/bz_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsb_mx_dialog.h"
#include "velquor/declaration/hdsbsbjl/hdsbsbjl_view.h"
#include "win/message_queue.h"

namespace velquor {
namespace {

// One stored record as the manager gives it.
nlohmann::json SbjlRecord(int id, const std::string& sbsj, int sbzt, int jkzt) {
  // The yzpzxh value, "YZ" plus the ID, makes each record findable in the grid, and tests change
  // single members after the call. The defaults describe an amount of 1234.5 with empty remark and
  // failure texts.
  return {{"ID", id},          {"sbsj", sbsj},       {"sbms", 0},          {"sbzt", sbzt},   {"jkzt", jkzt},
          {"dzzt", 1},         {"yjfehj", 1234.5},   {"djfe_hj", 0.0},     {"sjfe_hj", 1234.5},
          {"ybtfe_hj", 1234.5}, {"swjgdm", "14403050000"}, {"sjly", "01"}, {"yzpzxh", "YZ" + std::to_string(id)},
          {"bz", ""},          {"sbjgxxxx", ""}};
}

// Puts scripted managers, fake switches and a virtual clock behind the services the view asks for,
// so a test scripts the answers, opens the view and reads the journal of calls. The journal must
// be cleared, and Messages called, before the step under test if the first load is not to count.
class SbjlViewTest : public ::testing::Test {
protected:
  // The clock member is declared before scopedClock and so exists when that takes it over. Area
  // 4403 starts with payment and voiding on; arrival stays off until a test adds both its function
  // and its regional value.
  SbjlViewTest() : scopedClock(clock) {
    for (const char* code : kSbjlMenuCodes) RegisterViewClass(&TFrmHdsbsbjl::StaticClass(), ViewId(code));
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    services.library->Register(host::IHdsbMgr::IID, manager.Get());
    services.library->Register(host::IPaymentMgr::IID, payments.Get());
    services.library->Register(host::IFpsbIntf::IID, batches.Get());
    company->SetDjxh("10114403000046211548");
    services.host.platform->SetAreaCode("4403");
    differ->values["4403/sfktKkjgCx"] = "Y";
    differ->values["4403/sfktSbzf"] = "Y";
    syspzxx->enabledFunctions.insert("NONFUNCTION003");
  }
  ~SbjlViewTest() override {
    // The view goes before the host protocol is shut down; tests that free it themselves set the
    // pointer to null, so it is not freed twice.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // The page's records behind the IDs the query gives.
  void Records(const std::vector<nlohmann::json>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(std::to_string(record["ID"].get<int>()));
    // The load step gives these same records whichever IDs are asked for, so the tests check the
    // requested IDs in the journal.
    Script({{"QuerySbjlIds", {{"out", {{"ids", ids}}}}},
            {"LoadSbjlByIds", {{"out", {{"records", nlohmann::json(records)}}}}}});
  }
  void Script(const nlohmann::json& member) { manager->Load(member, "hdsbMgr"); }

  // Opens the view by its menu code and waits for its first load.
  void Open() {
    view = testing::MenuView<TFrmHdsbsbjl>(kSbjlMenuCodes[0]);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 700);
    view->Show();
    // The timer handler switches the timer off and runs the first query in the same call, so a
    // disabled timer seen from outside means that the load is over.
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
  }
  void SetRange(int fromYear, int fromMonth, int fromDay, int toYear, int toMonth, int toDay) {
    view->dtSbrqq->SetDate(rtl::EncodeDate(fromYear, fromMonth, fromDay));
    view->dtSbrqz->SetDate(rtl::EncodeDate(toYear, toMonth, toDay));
  }

  std::vector<host::RecordedCall> Calls(const std::string& qualifiedOperation) const {
    return journal->CallsOf(qualifiedOperation);
  }
  std::vector<std::string> CallNames() const {
    std::vector<std::string> names;
    for (const auto& call : journal->Calls()) names.push_back(call.component + "." + call.operation);
    return names;
  }
  std::vector<std::string> Messages() {
    // Reading also clears the UI journal, so each call returns what came since the last one; a
    // bare call throws earlier messages away.
    std::vector<std::string> texts;
    for (const auto& record : services.host.ui->Journal()) texts.push_back(record.text);
    services.host.ui->ClearJournal();
    return texts;
  }
  grid::TAdvStringGrid& Grid() { return *view->Grid(); }
  // The row of a record ID on the page.
  int RowOf(int id) {
    for (int row = 1; row < Grid().RowCount(); ++row) {
      if (Grid().Cells(kSbjlColYzpzxh, row) == "YZ" + std::to_string(id)) return row;
    }
    return -1;
  }

  // The added 0.4 day makes it 09:36, so the default range also shows that the time of day is
  // dropped from today's date.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.4};
  rtl::ScopedClock scopedClock;
  testing::ViewServices services;
  // The three scripted managers write to one journal, which lets CallNames check the order of
  // calls across them.
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager = rtl::MakeCom<host::ScriptedHdsbMgr>(journal);
  rtl::ComPtr<host::ScriptedPaymentMgr> payments = rtl::MakeCom<host::ScriptedPaymentMgr>(journal);
  rtl::ComPtr<host::ScriptedFpsb> batches = rtl::MakeCom<host::ScriptedFpsb>(journal);
  rtl::ComPtr<testing::FakeDiffer> differ = rtl::MakeCom<testing::FakeDiffer>();
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  vcl::driver::TestDriver driver;
  TFrmHdsbsbjl* view = nullptr;
};

// Pins what the first load leaves out: no SyncSbjl and no state list is called, only the ID query
// and one page load. The default range ends today, 2026-12-15, and begins a year earlier plus one
// day. The manager gives record 7 before 8, but 8 has the later time and takes row 1.
TEST_F(SbjlViewTest, FirstLoadQueriesTheLastYearWithoutDownloadOrRefreshAndShowsThePageNewestFirst) {
  Records({SbjlRecord(7, "2026-11-02 10:00:00", 1, 0), SbjlRecord(8, "2026-12-01 09:30:00", 2, 0)});
  Open();
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"IHdsbMgr.QuerySbjlIds", "IHdsbMgr.LoadSbjlByIds"}));
  EXPECT_EQ(Calls("IHdsbMgr.QuerySbjlIds")[0].arguments[0],
            nlohmann::json({{"sbzl", "1"}, {"sbrqq", "2025-12-16"}, {"sbrqz", "2026-12-15"}}));
  EXPECT_EQ(Calls("IHdsbMgr.LoadSbjlByIds")[0].arguments[0], nlohmann::json({"7", "8"}));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"若要获取已申报数据最新状态，请点击【申报结果查询】按钮及时更新。"}));
  const host::ProgressState progress = services.host.ui->Progress()->State();
  EXPECT_EQ(progress.caption, "正在查询");
  EXPECT_FALSE(progress.visible);
  EXPECT_TRUE(view->Enabled());
  EXPECT_FALSE(view->Refreshed());
  ASSERT_EQ(Grid().RowCount(), 3);
  EXPECT_EQ(Grid().Cells(kSbjlColSbsj, 1), "2026-12-01 09:30:00");
  EXPECT_EQ(Grid().Cells(kSbjlColXh, 1), "1");
  EXPECT_EQ(Grid().Cells(kSbjlColSbzt, 1), "申报失败");
  EXPECT_EQ(Grid().Cells(kSbjlColSbzt, 2), "申报成功");
  EXPECT_EQ(Grid().Cells(kSbjlColJkzt, 2), "未缴费");
  EXPECT_EQ(Grid().Cells(kSbjlColYjfe, 2), "1,234.50");
  EXPECT_EQ(Grid().Cells(kSbjlColSjly, 2), "税务生成");
  EXPECT_EQ(Grid().Cells(kSbjlColView, 2), "查看");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
}

// Records of one declaration time end where the lists' quicksort leaves them (not in the manager's order),
// and a "null" time sorts as an empty one, after every other.
TEST_F(SbjlViewTest, APageOfEqualTimesTakesTheListsQuicksortOrderWithNullTimesLast) {
  // A stable sort would show 2, 6, 1, 3, 5, 4, keeping equal times in the manager's order. The
  // expected list has 5 before 1 and 3, so replacing the quicksort with a stable sort fails here.
  // The "null" time of record 4 puts it last.
  const std::string earlier = "2026-11-02 10:00:00", later = "2026-12-01 09:30:00";
  Records({SbjlRecord(1, earlier, 1, 0), SbjlRecord(2, later, 1, 0), SbjlRecord(3, earlier, 1, 0),
           SbjlRecord(4, "null", 1, 0), SbjlRecord(5, earlier, 1, 0), SbjlRecord(6, later, 1, 0)});
  Open();
  std::vector<int> shown;
  for (int row = 1; row < Grid().RowCount(); ++row) shown.push_back(std::stoi(Grid().Cells(kSbjlColYzpzxh, row).substr(2)));
  EXPECT_EQ(shown, (std::vector<int>{2, 6, 5, 1, 3, 4}));
}

// With no IDs, GotoPage returns before it calls the manager, and the hint about fresh states is
// tied to a positive record count. The grid keeps row 1 but gives it a height of 0, so no blank
// row shows.
TEST_F(SbjlViewTest, AnEmptyResultShowsNoHintAndLoadsNoPage) {
  Script({{"QuerySbjlIds", {{"out", {{"ids", nlohmann::json::array()}}}}}});
  Open();
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(Calls("IHdsbMgr.LoadSbjlByIds").empty());
  EXPECT_EQ(Grid().RowHeights(1), 0);
}

// The span is the difference in days. 2025-01-01 to 2026-01-01 is 365 and passes, as does
// 2024-01-01 to 2024-12-31, also 365 because of the leap day; 2024-01-01 to 2025-01-01 is 366 and
// is refused.
TEST_F(SbjlViewTest, TheDateRangeMayNotExceed365DaysNorRunBackwards) {
  Records({SbjlRecord(1, "2026-01-01", 1, 0)});
  Open();
  Messages();
  struct {
    int from[3];
    int to[3];
    std::string warning;
  } const rangeCases[] = {
      {{2025, 1, 1}, {2026, 1, 1}, ""},
      {{2024, 1, 1}, {2024, 12, 31}, ""},
      {{2024, 1, 1}, {2025, 1, 1}, "申报日期跨度不能超过1年。"},
      {{2025, 1, 1}, {2026, 1, 2}, "申报日期跨度不能超过1年。"},
      {{2026, 3, 2}, {2026, 3, 1}, "申报日期起不能大于申报日期止。"},
  };
  Script({{"SyncSbjl", {{"result", true}}}, {"GetClzSbjlList", {{"out", {{"records", nlohmann::json::array()}}}}}});
  for (const auto& c : rangeCases) {
    journal->Clear();
    SetRange(c.from[0], c.from[1], c.from[2], c.to[0], c.to[1], c.to[2]);
    view->btnSearchClick(nullptr);
    const std::vector<std::string> messages = Messages();
    if (c.warning.empty()) {
      EXPECT_TRUE(messages.empty()) << c.from[0];
      EXPECT_EQ(Calls("IHdsbMgr.SyncSbjl").size(), 1u);
    } else {
      EXPECT_EQ(messages, std::vector<std::string>{c.warning});
      // A refused range stops before the state refresh, so no manager sees a call.
      EXPECT_TRUE(journal->Calls().empty());
    }
  }
}

// Index 0 in either box must add no member, and each case compares the whole condition. The fourth
// case follows one with an offset choice, so it also proves that existDj does not stay behind from
// the last search.
TEST_F(SbjlViewTest, TheConditionCarriesTheChosenStateFragmentAndOffsetChoice) {
  Records({SbjlRecord(1, "2026-01-01", 1, 0)});
  Open();
  Script({{"SyncSbjl", {{"result", true}}}});
  struct {
    int state;
    int offset;
    nlohmann::json extra;
  } const conditionCases[] = {
      {0, 0, nlohmann::json::object()},
      {1, 1, {{"sbjkzt", "sbzt in (0,3)"}, {"existDj", "Y"}}},
      {2, 2, {{"sbjkzt", "sbzt=1"}, {"existDj", "N"}}},
      {3, 0, {{"sbjkzt", "sbzt=2"}}},
      {4, 0, {{"sbjkzt", "sbzt=4"}}},
  };
  for (const auto& c : conditionCases) {
    journal->Clear();
    view->cbbZt->SetItemIndex(c.state);
    view->cbbDj->SetItemIndex(c.offset);
    SetRange(2026, 3, 1, 2026, 4, 30);
    view->btnSearchClick(nullptr);
    nlohmann::json expected = {{"sbzl", "1"}, {"sbrqq", "2026-03-01"}, {"sbrqz", "2026-04-30"}};
    expected.update(c.extra);
    ASSERT_EQ(Calls("IHdsbMgr.QuerySbjlIds").size(), 1u);
    EXPECT_EQ(Calls("IHdsbMgr.QuerySbjlIds")[0].arguments[0], expected) << c.state;
    EXPECT_EQ(Calls("IHdsbMgr.SyncSbjl")[0].arguments,
              nlohmann::json({"2026-03-01", "2026-04-30", nullptr, 0, "", ""}));
  }
  // The reset has to undo the last case's choices and range, which brings back the default start
  // date.
  view->btnResetClick(nullptr);
  EXPECT_EQ(view->cbbZt->ItemIndex(), 0);
  EXPECT_EQ(view->dtSbrqq->Date(), rtl::EncodeDate(2025, 12, 16));
}

// The first search runs the refresh, then the download, then the query and the page load.
// GetDzztCxList is missing from the list because arrivals are switched off in the fixture. The
// second search goes straight to SyncSbjl; when that fails nothing is queried, the old page stays,
// and both the disabled view and the wait hint are undone.
TEST_F(SbjlViewTest, OnlyTheFirstSearchRefreshesStatesAndAFailedDownloadKeepsThePage) {
  Records({SbjlRecord(1, "2026-01-01", 1, 0)});
  Open();
  Messages();
  Script({{"GetClzSbjlList", {{"out", {{"records", nlohmann::json::array()}}}}},
          {"SyncSbjl", {{"result", true}}},
          {"GetJkztCxList", {{"out", {{"records", nlohmann::json::array()}}}}}});
  journal->Clear();
  view->btnSearchClick(nullptr);
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"IHdsbMgr.GetClzSbjlList", "IHdsbMgr.GetJkztCxList",
                                                   "IHdsbMgr.SyncSbjl", "IHdsbMgr.QuerySbjlIds",
                                                   "IHdsbMgr.LoadSbjlByIds"}));
  EXPECT_TRUE(view->Refreshed());
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
  EXPECT_EQ(services.host.platform->WaitHint().shown, std::vector<std::string>{"正在查询"});

  journal->Clear();
  Script({{"SyncSbjl", {{"result", false}, {"error", "下载申报记录失败"}}}});
  view->btnSearchClick(nullptr);
  EXPECT_EQ(CallNames(), std::vector<std::string>{"IHdsbMgr.SyncSbjl"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"下载申报记录失败"});
  EXPECT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(Grid().Cells(kSbjlColYzpzxh, 1), "YZ1");
  EXPECT_TRUE(view->Enabled());
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

// Mixes the cases that the refresh tells apart. Of the four listed records, 2 is a plain
// declaration in processing, 3 a batched one, 4 a void in processing, and 5 is already done and
// must cause no call.
TEST_F(SbjlViewTest, TheRefreshFetchesEachOutcomeByStateThenPollsPaymentsAndArrivals) {
  differ->values["4403/showDzxx"] = "Y";
  syspzxx->enabledFunctions.insert("M7300-01-06-10-00");
  Records({SbjlRecord(1, "2026-01-01", 1, 0)});
  Open();
  Messages();
  nlohmann::json batched = SbjlRecord(3, "2026-01-03", 0, 0);
  batched["sbms"] = 3;
  batched["yblsh"] = "YB0003";
  Script({{"GetClzSbjlList",
           {{"out",
             {{"records",
               {SbjlRecord(2, "2026-01-02", 0, 0), batched, SbjlRecord(4, "2026-01-04", 3, 0),
                SbjlRecord(5, "2026-01-05", 1, 0)}}}}}},
          {"FetchDeclarationResult", {{"result", true}}},
          {"FetchSbzfResult", {{"result", true}}},
          {"GetJkztCxList",
           {{"out", {{"records", {{{"yzpzxh", "YZ10"}}, {{"yzpzxh", "YZ11"}}, {{"yzpzxh", "YZ12"}}}}}}}},
          {"GetDzztCxList", {{"out", {{"keys", {"DZ1"}}}}}},
          {"StartDzztCx", {{"out", {{"taskId", "D1"}}}}},
          {"PollDzztCx", {{"polls", 1}, {"result", 0}}}});
  batches->Script().Load({{"FetchFpsbResult", {{"result", 1}}}}, "fpsb", {});
  // The steps answer in turn and the last one repeats: the second start fails, the first poll
  // returns 0 with a result, and every later poll returns 2, which means still running.
  payments->Script().Load(
      {{"StartJkztCx",
        {{{"out", {{"taskId", "T10"}}}}, {{"result", false}}, {{"out", {{"taskId", "T12"}}}}}},
       {"PollJkztCx", {{{"result", 0}, {"out", {{"result", {{"jkzt", 3}}}}}}, {{"result", 2}}}}},
      "paymentMgr", {});
  journal->Clear();
  // Elapsed virtual time is measured from here, so the pauses can be checked exactly without real
  // waiting.
  const uint64_t start = clock.Elapsed();
  view->NuvSpeedButton1Click(nullptr);

  const auto declarations = Calls("IHdsbMgr.FetchDeclarationResult");
  ASSERT_EQ(declarations.size(), 1u);
  EXPECT_EQ(declarations[0].arguments[0]["ID"], 2);
  EXPECT_EQ(declarations[0].arguments[1], nullptr);
  ASSERT_EQ(Calls("IFpsbIntf.FetchFpsbResult").size(), 1u);
  EXPECT_EQ(Calls("IFpsbIntf.FetchFpsbResult")[0].arguments, nlohmann::json({"YB0003", nullptr}));
  ASSERT_EQ(Calls("IHdsbMgr.FetchSbzfResult").size(), 1u);
  EXPECT_EQ(Calls("IHdsbMgr.FetchSbzfResult")[0].arguments[0]["ID"], 4);

  // The failed start is never polled; T10 answers at once; T12 keeps running for all 60 rounds.
  const auto starts = Calls("IPaymentMgr.StartJkztCx");
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[1].arguments, nlohmann::json({"YZ11"}));
  const auto polls = Calls("IPaymentMgr.PollJkztCx");
  // The first round polls T10 and T12, the other 59 rounds only T12: 2 + 59 = 61.
  ASSERT_EQ(polls.size(), 61u);
  EXPECT_EQ(polls[0].arguments, nlohmann::json({"T10"}));
  for (size_t i = 1; i < polls.size(); ++i) EXPECT_EQ(polls[i].arguments, nlohmann::json({"T12"})) << i;
  ASSERT_EQ(Calls("IHdsbMgr.UpdateJkzt").size(), 1u);
  EXPECT_EQ(Calls("IHdsbMgr.UpdateJkzt")[0].arguments, nlohmann::json({"YZ10", {{"jkzt", 3}}}));
  EXPECT_EQ(Calls("IHdsbMgr.StartDzztCx")[0].arguments, nlohmann::json({"", "", "DZ1"}));
  // One unfinished poll and then the answer 0: the arrival query ends in the second round.
  EXPECT_EQ(Calls("IHdsbMgr.PollDzztCx").size(), 2u);
  EXPECT_EQ(Calls("IHdsbMgr.PollDzztCx")[0].arguments, nlohmann::json({"D1", "DZ1", 1}));
  // A pause also follows the last round because T12 is still open, which makes 60 pauses of 2000
  // milliseconds.
  EXPECT_EQ(clock.Elapsed() - start, 60u * 2000u);
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(services.host.ui->Progress()->State().visible);
  EXPECT_EQ(services.host.ui->Progress()->State().caption, "获取缴费状态");
  EXPECT_TRUE(view->Refreshed());
  EXPECT_TRUE(view->Enabled());
  // The page is shown again.
  EXPECT_EQ(Calls("IHdsbMgr.LoadSbjlByIds").size(), 1u);
}

// A failed GetClzSbjlList counts as an empty list and is not reported. The refresh still opens two
// progress displays one after the other, for the outcomes and for the polling, and both must be
// closed. With the regional values cleared, neither the payment nor the arrival list is asked for.
TEST_F(SbjlViewTest, AnEmptyRefreshStillShowsAndClosesBothDisplaysAndPollsNothingWithTheSwitchesOff) {
  differ->values.clear();
  Records({SbjlRecord(1, "2026-01-01", 1, 0)});
  Open();
  Script({{"GetClzSbjlList", {{"result", false}}}});
  const int32_t shownBefore = services.host.ui->Progress()->State().showCount;
  journal->Clear();
  view->NuvSpeedButton1Click(nullptr);
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"IHdsbMgr.GetClzSbjlList", "IHdsbMgr.LoadSbjlByIds"}));
  EXPECT_EQ(services.host.ui->Progress()->State().showCount - shownBefore, 2);
  EXPECT_FALSE(services.host.ui->Progress()->State().visible);
}

// Payment is offered for a declared record, sbzt 1 or 5, with jkzt 0 or 2 but not 3; voiding only
// while jkzt is 0. State 5, a failed void, leaves the declaration standing and so keeps both
// words. The other states show no payment or arrival text at all, even though the test record has
// dzzt 1.
TEST(SbjlRowTextsTest, ActionsAndStateTextsFollowTheDeclarationAndPaymentStates) {
  struct {
    int sbzt;
    int jkzt;
    std::string state, payState, pay, voidText;
  } const stateCases[] = {
      {1, 0, "申报成功", "未缴费", "缴费", "作废"},
      {1, 2, "申报成功", "部分缴费", "缴费", ""},
      {1, 3, "申报成功", "缴费成功", "", ""},
      {5, 0, "作废失败", "未缴费", "缴费", "作废"},
      {2, 0, "申报失败", "", "", ""},
      {0, 0, "处理中", "", "", ""},
      {3, 0, "处理中", "", "", ""},
      {4, 0, "作废成功", "", "", ""},
  };
  for (const auto& c : stateCases) {
    const auto texts = SbjlRowTexts(ReadSbjlRecordFields(SbjlRecord(1, "2026-01-01", c.sbzt, c.jkzt)), 1, "");
    EXPECT_EQ(texts[kSbjlColSbzt], c.state) << c.sbzt << "/" << c.jkzt;
    EXPECT_EQ(texts[kSbjlColJkzt], c.payState) << c.sbzt << "/" << c.jkzt;
    EXPECT_EQ(texts[kSbjlColDzzt], c.payState.empty() ? "" : "已足额到账") << c.sbzt;
    EXPECT_EQ(texts[kSbjlColPay], c.pay) << c.sbzt << "/" << c.jkzt;
    EXPECT_EQ(texts[kSbjlColVoid], c.voidText) << c.sbzt << "/" << c.jkzt;
  }
}

// A negative djfe_hj shows as empty. A sjfe_hj of 0 falls back on ybtfe_hj, rounded to two places:
// 98765.432 becomes 98,765.43; a negative fallback leaves the cell empty as well. The second part
// feeds the 500 characters without dots back in, and they come out unchanged.
TEST(SbjlRowTextsTest, AmountsFallBackAndLongRemarksAreCut) {
  nlohmann::json record = SbjlRecord(1, "2026-01-01", 1, 0);
  record["djfe_hj"] = -1;
  record["sjfe_hj"] = 0;
  record["ybtfe_hj"] = 98765.432;
  std::string remark;
  for (int i = 0; i < 1001; ++i) remark += "备";
  record["bz"] = remark;
  auto texts = SbjlRowTexts(ReadSbjlRecordFields(record), 51, "南山税务局");
  EXPECT_EQ(texts[kSbjlColXh], "51");
  EXPECT_EQ(texts[kSbjlColDjfe], "");
  EXPECT_EQ(texts[kSbjlColSjfe], "98,765.43");
  EXPECT_EQ(texts[kSbjlColSwjg], "南山税务局");
  std::string shown;
  for (int i = 0; i < 500; ++i) shown += "备";
  EXPECT_EQ(texts[kSbjlColBz], shown + "...");

  record["ybtfe_hj"] = -3;
  record["bz"] = shown;
  texts = SbjlRowTexts(ReadSbjlRecordFields(record), 1, "");
  EXPECT_EQ(texts[kSbjlColSjfe], "");
  EXPECT_EQ(texts[kSbjlColBz], shown);
}

// The list counts a remark's characters, not its bytes: up to 1000 characters it stands whole.
TEST(SbjlRowTextsTest, ARemarkIsCutOnlyAboveAThousandCharacters) {
  auto repeated = [](const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  // Whether to cut is decided by characters, but the cut itself keeps up to 1000 units, with "备"
  // counting two and "a" one. 1001 times "备" thus leaves 500, and "a" with 1000 times "备" leaves
  // "a" and 499, which is 999 units; one more would make 1001.
  struct RemarkCase {
    std::string remark, shown;
  } const cases[] = {
      {repeated("备", 600), repeated("备", 600)},
      {repeated("备", 1000), repeated("备", 1000)},
      {repeated("备", 1001), repeated("备", 500) + "..."},
      {repeated("a", 1000), repeated("a", 1000)},
      {repeated("a", 1001), repeated("a", 1000) + "..."},
      {"a" + repeated("备", 1000), "a" + repeated("备", 499) + "..."},
  };
  for (const RemarkCase& c : cases) {
    nlohmann::json record = SbjlRecord(1, "2026-01-01", 1, 0);
    record["bz"] = c.remark;
    EXPECT_EQ(SbjlRowTexts(ReadSbjlRecordFields(record), 1, "")[kSbjlColBz], c.shown) << c.remark.size();
  }
}

// The merged title must reach from the view column to the last visible action. With payment off
// and voiding on the span is still 3, because the hidden payment column lies between the two; with
// both off it is 1 and nothing is merged.
TEST_F(SbjlViewTest, ColumnsAndTheMergedActionHeaderFollowTheSwitches) {
  struct {
    bool payment, voiding;
    int jkztWidth, payWidth, voidWidth, viewSpan;
  } const switchCases[] = {
      {true, true, 100, 45, 45, 3},
      {true, false, 100, 45, 0, 2},
      {false, true, 0, 0, 45, 3},
      {false, false, 0, 0, 0, 1},
  };
  for (const auto& c : switchCases) {
    differ->values["4403/sfktKkjgCx"] = c.payment ? "Y" : "N";
    // Mixes "y" and an empty value to show that the switch ignores case and that no value means
    // off.
    differ->values["4403/sfktSbzf"] = c.voiding ? "y" : "";
    Records({SbjlRecord(1, "2026-01-01", 1, 0)});
    Open();
    EXPECT_EQ(Grid().ColWidths(kSbjlColJkzt), c.jkztWidth);
    EXPECT_EQ(Grid().ColWidths(kSbjlColPay), c.payWidth);
    EXPECT_EQ(Grid().ColWidths(kSbjlColVoid), c.voidWidth);
    EXPECT_EQ(Grid().ColWidths(kSbjlColDzzt), 0);
    EXPECT_EQ(Grid().CellSpan(kSbjlColView, 0).X, c.viewSpan) << c.payment << c.voiding;
    EXPECT_EQ(Grid().Cells(kSbjlColView, 0), "操作");
    // Switches are read once in FormCreate, so each case needs a new view.
    view->Free();
    view = nullptr;
  }
}

// The action cells read as one: 查看 to the right, 缴费 centred between or left when last, 作废 left.
TEST_F(SbjlViewTest, TheActionWordsLeanTogetherAcrossTheirCells) {
  // The alignments of hidden columns are listed too, although nobody sees them: without payment
  // its cell reports centred.
  struct {
    bool payment, voiding;
    vcl::TAlignment view, pay, cancel;
  } const switchCases[] = {
      {true, true, vcl::taRightJustify, vcl::taCenter, vcl::taLeftJustify},
      {true, false, vcl::taRightJustify, vcl::taLeftJustify, vcl::taLeftJustify},
      {false, true, vcl::taRightJustify, vcl::taCenter, vcl::taLeftJustify},
      {false, false, vcl::taCenter, vcl::taCenter, vcl::taLeftJustify},
  };
  for (const auto& c : switchCases) {
    differ->values["4403/sfktKkjgCx"] = c.payment ? "Y" : "N";
    differ->values["4403/sfktSbzf"] = c.voiding ? "Y" : "N";
    Records({SbjlRecord(1, "2026-01-01", 1, 0)});
    Open();
    // Calls the grid's handler directly for row 1. The vertical value starts as top, so the check
    // for centre proves that the handler sets it.
    auto alignment = [&](int col) {
      vcl::TAlignment h = vcl::taCenter;
      grid::TVAlignment v = grid::vtaTop;
      Grid().OnGetAlignment(&Grid(), 1, col, h, v);
      EXPECT_EQ(v, grid::vtaCenter);
      return h;
    };
    EXPECT_EQ(alignment(kSbjlColView), c.view) << c.payment << c.voiding;
    EXPECT_EQ(alignment(kSbjlColPay), c.pay) << c.payment << c.voiding;
    EXPECT_EQ(alignment(kSbjlColVoid), c.cancel) << c.payment << c.voiding;
    EXPECT_EQ(alignment(kSbjlColBz), vcl::taLeftJustify);
    EXPECT_EQ(alignment(kSbjlColSjfe), vcl::taRightJustify);
    view->Free();
    view = nullptr;
  }
}

TEST_F(SbjlViewTest, EveryShownTitleFitsItsColumnAtTheGridsFont) {
  Records({SbjlRecord(1, "2026-01-01", 1, 0)});
  Open();
  vcl::Surface scratch(1, 1);
  vcl::TCanvas canvas(scratch);
  canvas.Font().Assign(Grid().Font());
  constexpr int kCellRoom = 2 * 2 + 1;  // the grid's padding on both sides and the cell's line
  for (int col = 0; col < kSbjlColumnCount; ++col) {
    const std::string& title = Grid().Cells(col, 0);
    // Hidden columns, untitled ones and the merged action title are left out, since the first two
    // show no text and the last has more than its own column to use.
    if (Grid().ColWidths(col) == 0 || title.empty() || Grid().CellSpan(col, 0).X > 1) continue;
    EXPECT_LE(canvas.TextWidth(title) + kCellRoom, Grid().ColWidths(col)) << title;
  }
}

// Clicks follow the row's state. On sbzt 2 the state cell opens the failure text, which is also
// the cell's hint; on sbzt 1 the same cell does nothing, so three clicks give two boxes. The
// second box comes from the arrival cell of a record with dzzt 0.
TEST_F(SbjlViewTest, ClicksShowTheFailureTheArrivalHintTheRemarkTheDetailAndThePaymentView) {
  nlohmann::json failed = SbjlRecord(2, "2026-01-02", 2, 0);
  failed["sbjgxxxx"] = "缴费基数低于下限";
  nlohmann::json unpaid = SbjlRecord(1, "2026-01-01", 1, 0);
  unpaid["dzzt"] = 0;
  unpaid["bz"] = "备注一";
  Records({unpaid, failed});
  Open();
  Messages();
  const int failedRow = RowOf(2);
  const int unpaidRow = RowOf(1);
  EXPECT_EQ(Grid().CellHint(kSbjlColSbzt, failedRow), "缴费基数低于下限");
  view->GridClickCell(failedRow, kSbjlColSbzt);
  view->GridClickCell(unpaidRow, kSbjlColSbzt);
  view->GridClickCell(unpaidRow, kSbjlColDzzt);
  const auto boxes = services.host.ui->Journal();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].kind, host::MessageKind::MessageWithButton);
  EXPECT_EQ(boxes[0].text, "缴费基数低于下限");
  EXPECT_EQ(boxes[0].title, "详细信息");
  EXPECT_EQ(boxes[1].text, "详情参照单位社保费到账状态查询模块。");
  Messages();

  std::string remarkShown;
  // The answer to a modal dialog is set up before the click, because the click does not return
  // until the dialog has closed.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmBz&>(form);
    remarkShown = dialog.mmoBz->Text();
    EXPECT_FALSE(dialog.Editable());
    dialog.btnOkClick(nullptr);
  });
  view->GridClickCell(unpaidRow, kSbjlColBz);
  EXPECT_EQ(remarkShown, "备注一");

  bool detailShown = false;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmHdsbMx&>(form);
    detailShown = true;
    dialog.btn_CloseClick(nullptr);
  });
  view->GridClickCell(unpaidRow, kSbjlColView);
  EXPECT_TRUE(detailShown);

  // The payment cell asks the platform to open another function instead of showing a dialog, so
  // the request itself is checked, with its whole parameter text.
  view->GridClickCell(unpaidRow, kSbjlColPay);
  const auto opened = services.host.platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-05-01-00");
  EXPECT_EQ(opened[0].second,
            "AppCode=M7;lookForPath=1;menuPath=CHANL-MIREX|NONFUNCTION003|M7300-01-05-01-00;MenuSelect=1;"
            "FunCode=M7300-01-05-01-00");
  // The failed record offers no payment: its empty cell does nothing.
  view->GridClickCell(failedRow, kSbjlColPay);
  EXPECT_EQ(services.host.platform->Requests().openedFunctions.size(), 1u);
}

// What one void does to the row and tells the user.
struct SbjlVoidCase {
  std::string area;
  std::string sbsj;
  int yesNo;                  // the answer queued (1 yes, 2 no); -1: no question expected
  nlohmann::json submit;      // the SubmitSbzf step; null: not called
  std::string autoFetch;      // "zdfk_sbzf"
  int countDownAnswer;        // 0: no count-down expected; 1 fetch; 2 cancel
  nlohmann::json fetch;       // the FetchSbzfResult step
  std::vector<std::string> messages;
  std::string state, pay, voidText;
};

// Each case walks one path through voiding and checks messages, row texts and calls together. A
// time on 2021-02-28 is refused without a question in area 32 but reaches the question in 4403. A
// sent void leaves the row in processing with no actions, and only a fetched outcome changes that:
// state 4 ends it, state 5 offers both actions again. An error text with 10042 is shown without
// the prefix that other fetch errors get.
TEST_F(SbjlViewTest, VoidingAsksSendsAndFetchesTheOutcomeAsTheRegionSays) {
  const nlohmann::json voided = {{"out", {{"declaration", {{"sbzt", 4}, {"sbjgxxxx", ""}}}}}};
  const SbjlVoidCase voidCases[] = {
      {"32", "2021-02-28 23:59:59", -1, nullptr, "", 0, nullptr,
       {"该条申报记录属于2021年3月之前的申报数据，不可作废。"}, "申报成功", "缴费", "作废"},
      {"4403", "2021-02-28 10:00:00", 2, nullptr, "", 0, nullptr, {"是否作废本条记录？"}, "申报成功", "缴费", "作废"},
      {"32", "2021-03-01 08:00:00", 1, {{"result", false}, {"error", "网络异常"}}, "", 0, nullptr,
       {"是否作废本条记录？", "作废失败：网络异常"}, "申报成功", "缴费", "作废"},
      {"32", "2021-03-01 08:00:00", 1, {{"result", true}}, "false", 0, nullptr,
       {"是否作废本条记录？", "作废提交成功，请稍后获取作废结果。"}, "处理中", "", ""},
      {"4403", "2026-01-01", 1, {{"result", true}}, "TRUE", 1, voided, {"是否作废本条记录？", "作废成功。"},
       "作废成功", "", ""},
      {"4403", "2026-01-01", 1, {{"result", true}}, "true", 1,
       {{"out", {{"declaration", {{"sbzt", 5}, {"sbjgxxxx", "已开票"}}}}}},
       {"是否作废本条记录？", "作废失败：已开票"}, "作废失败", "缴费", "作废"},
      {"4403", "2026-01-01", 1, {{"result", true}}, "true", 1,
       {{"out", {{"declaration", {{"sbzt", 4}, {"sbjgxxxx", "作废成功，请重新申报"}}}}}},
       {"是否作废本条记录？", "作废成功，请重新申报"}, "作废成功", "", ""},
      {"4403", "2026-01-01", 1, {{"result", true}}, "true", 1, {{"result", false}, {"error", "10042 请求超时"}},
       {"是否作废本条记录？", "10042 请求超时"}, "处理中", "", ""},
      {"4403", "2026-01-01", 1, {{"result", true}}, "true", 1, {{"result", false}, {"error", "连接中断"}},
       {"是否作废本条记录？", "获取失败：连接中断"}, "处理中", "", ""},
      {"4403", "2026-01-01", 1, {{"result", true}}, "true", 2, nullptr, {"是否作废本条记录？"}, "处理中", "", ""},
  };
  for (const SbjlVoidCase& c : voidCases) {
    SCOPED_TRACE(c.area + " " + c.sbsj + " " + c.autoFetch + " " + std::to_string(c.countDownAnswer));
    services.host.platform->SetAreaCode(c.area);
    differ->values[c.area + "/sfktKkjgCx"] = "Y";
    differ->values[c.area + "/sfktSbzf"] = "Y";
    differ->values[c.area + "/zdfk_sbzf"] = c.autoFetch;
    differ->values[c.area + "/zdfk_sbzf_ddms"] = "3";
    Records({SbjlRecord(1, c.sbsj, 1, 0)});
    // Cases that expect no call still script a failing step; the call counts below show that it
    // was not used.
    Script({{"SubmitSbzf", c.submit.is_null() ? nlohmann::json({{"result", false}}) : c.submit},
            {"FetchSbzfResult", c.fetch.is_null() ? nlohmann::json({{"result", false}}) : c.fetch}});
    Open();
    Messages();
    journal->Clear();
    // A queued answer is needed only where the question is expected; -1 marks the case refused
    // before it.
    if (c.yesNo >= 0) services.host.ui->QueueAnswer(c.yesNo);
    std::string countDownTitle;
    if (c.countDownAnswer != 0) {
      driver.OnNextModal([&, answer = c.countDownAnswer](vcl::TCustomForm& form) {
        countDownTitle = dynamic_cast<controls::TFrmCountDown&>(form).lblSysTitle->Caption();
        driver.Click(form, answer == 1 ? "btnOk" : "btnCancel");
      });
    }
    view->GridClickCell(1, kSbjlColVoid);
    EXPECT_EQ(Messages(), c.messages);
    // A handler left over would mean that the expected count-down never opened.
    EXPECT_EQ(driver.PendingModalAnswers(), 0u);
    EXPECT_EQ(countDownTitle, c.countDownAnswer != 0 ? "确认提示" : "");
    EXPECT_EQ(Grid().Cells(kSbjlColSbzt, 1), c.state);
    EXPECT_EQ(Grid().Cells(kSbjlColPay, 1), c.pay);
    EXPECT_EQ(Grid().Cells(kSbjlColVoid, 1), c.voidText);
    const auto submits = Calls("IHdsbMgr.SubmitSbzf");
    EXPECT_EQ(submits.size(), c.submit.is_null() ? 0u : 1u);
    if (!submits.empty()) {
      EXPECT_EQ(submits[0].arguments[0], "10114403000046211548");
      EXPECT_EQ(submits[0].arguments[1]["ID"], 1);
      // The journal writes "pointer" for the progress view handed over; the state refresh passes
      // null in its place.
      EXPECT_EQ(submits[0].arguments[2], "pointer");
      EXPECT_EQ(submits[0].arguments[3], 100);
    }
    EXPECT_EQ(Calls("IHdsbMgr.FetchSbzfResult").size(), c.countDownAnswer == 1 ? 1u : 0u);
    EXPECT_FALSE(services.host.ui->Progress()->State().visible);
    view->Free();
    view = nullptr;
  }
}

// The message loads the page again by the IDs already held, without a new ID query. SendMessage
// returns after the view has handled it, so the calls can be checked at once.
TEST_F(SbjlViewTest, TheReloadMessageShowsTheCurrentPageAgain) {
  Records({SbjlRecord(1, "2026-01-01", 1, 0)});
  Open();
  journal->Clear();
  win::SendMessage(view->Handle(), kSbjlReloadMessage, 0, 0);
  EXPECT_EQ(CallNames(), std::vector<std::string>{"IHdsbMgr.LoadSbjlByIds"});
  EXPECT_EQ(Calls("IHdsbMgr.LoadSbjlByIds")[0].arguments[0], nlohmann::json({"1"}));
}

}  // namespace
}  // namespace velquor
