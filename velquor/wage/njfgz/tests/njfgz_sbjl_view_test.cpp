// The wage declaration records over the wage services' stand-in: the start (synchronise, query, and with
// "autoresponse" the count-down that fetches results; odd flag values), the columns of records without
// synchronised details, an empty list, opening a record's details, the condition panel and its dates.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/intf/ui_ex_service_intf.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/wage_store.h"
#include "rtl/date_time.h"
#include "rtl/interfaced_object.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/wage/njfgz/njfgz_sbjl_view.h"
#include "velquor/widgets/header_frame.h"
#include "velquor/widgets/tests/header_outlines.h"

namespace velquor {
namespace {

using nlohmann::json;

// A record in process (its results come back partly accepted), an annual one without synchronised
// details, and a retirees' one.
constexpr char kWageRecordsScenario[] = R"({"records": [
  {"yblsh": "R1", "declareTime": "2026-12-10 09:00:00", "type": 1, "state": 1, "employeeCount": 2, "result": 5,
   "persons": [{"name": "甲"}, {"name": "乙"}]},
  {"yblsh": "R2", "declareTime": "2026-12-01 09:00:00", "enableTime": "2026-12-05 00:00:00", "type": 0, "state": 4,
   "employeeCount": -1, "persons": [{"name": "丙"}]},
  {"yblsh": "R3", "declareTime": "2026-11-20 09:00:00", "enableTime": "2026-11-25 00:00:00", "type": 4, "state": 4,
   "employeeCount": -1}]})";

// The count-down question: what it was asked, and the answer a test gives.
class CountDownAnswer : public rtl::InterfacedObject<common::IUIExService> {
public:
  // Keeps the unformatted text, the seconds and the title joined by "|", so one string comparison
  // covers all three; "%d" therefore stays in the text. It answers at once, so no test waits for
  // real seconds to pass.
  bool ShowCountDown(const std::string& format, int32_t seconds, const std::string& title) override {
    asked.push_back(format + "|" + std::to_string(seconds) + "|" + title);
    return answer;
  }
  std::vector<std::string> asked;
  // False stands for a cancelled count-down. The view asks while it starts, so a test has to set
  // this before Open.
  bool answer = false;
};

// As a base listed before EmployeeViewWorld, this fixes the time before the services are built and
// releases it after they are gone. Within it, the clock must be declared before the scopedClock
// that refers to it. The fixed day, 2026-12-15, makes the default range 2026-11-01 to 2026-12-15.
struct RecordsViewClock {
  rtl::VirtualClock clock{rtl::EncodeDateTime(2026, 12, 15, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
};

class NjfgzSbjlViewTest : public ::testing::Test, public RecordsViewClock, public velquor::testing::EmployeeViewWorld {
protected:
  // The members below have initialisers that run before this body, so differ and countDown already
  // exist when they are registered. The services and records must be in place before Open, because
  // the view uses them as soon as it starts.
  NjfgzSbjlViewTest() {
    RegisterViewClass(&TfrmNjfgz_sbjl::StaticClass(), ViewId(kNjfgzSbjlMenuCode));
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.library->Register(common::IUIExService::IID, countDown.Get());
    // The same area code is the first part of the differ key "44/zdfk_jfgzsb_ddms" that the
    // count-down test sets.
    services.host.platform->SetAreaCode("44");
    services.host.components.wageStore->Load(rtl::ParseJson(kWageRecordsScenario), "wageServices");
  }
  ~NjfgzSbjlViewTest() override {
    // The view goes first, while the services it was given still exist. It is null when a test has
    // already freed it or when Open could not create it.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  // The params are the text a menu call would carry, such as "autoresponse=1;getSbjgcxResp=1". The
  // start runs from tmrInit, so the view is ready for checks only once that timer is off. A failed
  // ASSERT_ leaves this helper, not the test that called it.
  void Open(const std::string& params = "") {
    view = testing::MenuView<TfrmNjfgz_sbjl>(kNjfgzSbjlMenuCode, params);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
  }
  // Counts from the journal's beginning, across every view a test has opened. A test that opens
  // several views must compare differences, as the flag cases do.
  size_t Calls(const std::string& operation) const {
    return services.host.components.journal->CallsOf("InjfgzIntf." + operation).size();
  }
  std::vector<std::pair<std::string, std::string>> Opened() const {
    return services.host.platform->Requests().openedFunctions;
  }

  rtl::ComPtr<velquor::testing::FakeDiffer> differ = rtl::MakeCom<velquor::testing::FakeDiffer>();
  rtl::ComPtr<CountDownAnswer> countDown = rtl::MakeCom<CountDownAnswer>();
  // Owned by the fixture. A test that frees it to open another must set it to null, or the
  // destructor would free it a second time.
  TfrmNjfgz_sbjl* view = nullptr;
};

TEST_F(NjfgzSbjlViewTest, WithoutFlagsTheRecordsAreSynchronisedAndQueriedOnce) {
  Open();
  EXPECT_EQ(Calls("SyncDeclareRecords"), 1u);
  // From the first day of the last month to today.
  EXPECT_EQ(services.host.components.journal->CallsOf("InjfgzIntf.SyncDeclareRecords")[0].arguments,
            rtl::ParseJson(R"(["2026-11-01", "2026-12-15"])"));
  EXPECT_EQ(Calls("QueryDeclareRecords"), 1u);
  EXPECT_TRUE(countDown->asked.empty());
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  grid::TAdvStringGrid& grid = view->Grid();
  EXPECT_EQ(grid.Cells(2, 1), "新参保职工缴费工资申报");
  // R1 has an employeeCount of 2. R2 in the next row has -1, which marks details not yet
  // synchronised and is shown as an empty cell instead of a number.
  EXPECT_EQ(grid.Cells(3, 1), "2");
  EXPECT_EQ(grid.Cells(4, 1), "处理中");
  EXPECT_EQ(grid.Cells(5, 1), "");  // type 1: no enable time
  EXPECT_EQ(grid.Cells(3, 2), "");  // details not synchronised
  EXPECT_EQ(grid.Cells(4, 2), "点击 查看 同步明细");
  EXPECT_EQ(grid.Cells(6, 2), "查看");
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_records.png");
}

TEST_F(NjfgzSbjlViewTest, AutoResponseCountsDownTenSecondsAndFetchesOnlyWhenConfirmed) {
  Open("autoresponse=1;getSbjgcxResp=1");
  // One question, although two flags were given: the count-down takes precedence over the result
  // task. With no differ value set, it lasts 10 seconds.
  ASSERT_EQ(countDown->asked.size(), 1u);
  EXPECT_EQ(countDown->asked[0],
            "系统将在 %d 秒后自动查询申报结果，您也可以通过【申报记录】菜单界面的【申报结果查询】按钮手动查询申报结果。|10|提示");
  EXPECT_EQ(Calls("FetchDeclareResults"), 0u);  // cancelled
  EXPECT_EQ(Calls("GetResultSyncTask"), 0u);    // only the count-down path
  // Once at the start and once after the count-down, even though the answer was to cancel.
  EXPECT_EQ(Calls("QueryDeclareRecords"), 2u);  // queried again

  view->Free();
  view = nullptr;
  // Must be set before the second Open, as the seconds are needed during the start; "5" takes the
  // place of the default 10.
  differ->values["44/zdfk_jfgzsb_ddms"] = "5";
  countDown->answer = true;
  Open("autoresponse=1");
  // The bars are the separators ShowCountDown puts in, so this matches the seconds alone and not a
  // 5 elsewhere in the text.
  EXPECT_NE(countDown->asked.back().find("|5|"), std::string::npos);
  EXPECT_EQ(Calls("FetchDeclareResults"), 1u);
  // The fetch gives R1 its scripted result 5, and the query after it brings the new state into the
  // grid. Before this the cell read "处理中".
  EXPECT_EQ(view->Grid().Cells(4, 1), "部分申报成功");

  // Nothing in process any more: the button says so and fetches nothing.
  driver.Click(*view->btnGetResp);
  EXPECT_EQ(LastBox(), "未检测到有处理中的申报记录，无需查询申报结果。");
  EXPECT_EQ(Calls("FetchDeclareResults"), 1u);
}

TEST_F(NjfgzSbjlViewTest, OpeningARecordSynchronisesItsDetailsOnlyAfterYesAndRetireesGoElsewhere) {
  Open();
  // The answer is queued before the click because RecordClicked asks its question before it
  // returns.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  // The argument is the grid row: row 2 is R2, whose details are not synchronised, and row 0 is
  // the title.
  view->RecordClicked(2);
  EXPECT_EQ(LastBox(), "同步明细可能耗费一段时间，是否继续？");
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(Calls("SyncRecordDetails"), 0u);

  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->RecordClicked(2);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-03-00");
  EXPECT_EQ(Opened()[0].second, "yblsh=R2;PrevFuncCode=M7300-01-03-02-00");
  // The count went from -1 to the one person R2 has in the scenario.
  EXPECT_EQ(view->Grid().Cells(3, 2), "1");  // synchronised, queried again

  // Earlier questions are dropped here, so the empty message list at the end proves that R3 opened
  // without one, although its employeeCount is -1 as well. Its type 4 leads to a different
  // function code.
  services.host.ui->ClearJournal();
  view->RecordClicked(3);
  ASSERT_EQ(Opened().size(), 2u);
  EXPECT_EQ(Opened()[1].first, "M7300-01-03-03-01");
  EXPECT_TRUE(services.TakeMessages().empty());
}

TEST_F(NjfgzSbjlViewTest, ASearchWithTheEndBeforeTheStartIsRefused) {
  Open();
  view->dtSbrqq->SetDate(rtl::EncodeDateTime(2026, 12, 10, 0, 0, 0, 0));
  view->dtSbrqz->SetDate(rtl::EncodeDateTime(2026, 12, 1, 0, 0, 0, 0));
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "申报日期止须大于申报日期");
  // Still the one call from Open: the range is checked before anything is synchronised.
  EXPECT_EQ(Calls("SyncDeclareRecords"), 1u);
  view->dtSbrqz->SetDate(rtl::EncodeDateTime(2026, 12, 10, 0, 0, 0, 0));  // the same day is a range
  driver.Click(*view->btnSearch);
  EXPECT_EQ(Calls("SyncDeclareRecords"), 2u);
  // Only R1 was declared on 2026-12-10. Its time is 09:00, so the end date has to cover the whole
  // day and not stop at midnight.
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
}

TEST_F(NjfgzSbjlViewTest, OnlyTheValueOneTurnsTheCountDownOrTheResultTaskOn) {
  // The value must be exactly "1": " 1 " with spaces around it, "yes" and an empty value all count
  // as off.
  struct {
    const char* params;
    bool countsDown;
    bool runsTask;
  } const flagCases[] = {{"", false, false},
                         {"autoresponse=", false, false},
                         {"autoresponse=0", false, false},
                         {"autoresponse=abc", false, false},
                         {"autoresponse= 1 ", false, false},
                         {"autoresponse=1", true, false},
                         {"getSbjgcxResp=yes", false, false},
                         {"getSbjgcxResp=1", false, true}};
  for (const auto& c : flagCases) {
    // The counts so far are taken before each Open, since the journal and the count-down list grow
    // over all cases. The answer stays false throughout, so the "autoresponse=1" case queries
    // twice without fetching.
    const size_t asked = countDown->asked.size(), tasks = Calls("GetResultSyncTask");
    const size_t queries = Calls("CountDeclareRecords");
    Open(c.params);
    EXPECT_EQ(countDown->asked.size() - asked, c.countsDown ? 1u : 0u) << c.params;
    EXPECT_EQ(Calls("GetResultSyncTask") - tasks, c.runsTask ? 1u : 0u) << c.params;
    // A second query only after a count-down or the result task.
    EXPECT_EQ(Calls("CountDeclareRecords") - queries, c.countsDown || c.runsTask ? 2u : 1u) << c.params;
    view->Free();
    view = nullptr;
  }
}

TEST_F(NjfgzSbjlViewTest, AnEmptyRecordListShowsOnlyTheTitlesAndFetchesNothing) {
  // Replaces the three records the fixture loaded, and must come before Open to affect the first
  // query.
  services.host.components.wageStore->Load(rtl::ParseJson(R"({"records": []})"), "wageServices");
  countDown->answer = true;  // the count-down runs out: the fetch finds nothing in process
  Open("autoresponse=1");
  EXPECT_EQ(LastBox(), "未检测到有处理中的申报记录，无需查询申报结果。");
  EXPECT_EQ(Calls("FetchDeclareResults"), 0u);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  grid::TAdvStringGrid& grid = view->Grid();
  EXPECT_EQ(grid.RowCount(), 1);
  // With the title as the only row, no row is fixed, so the view itself has to tell a click on the
  // title's "操作" from one on a record.
  EXPECT_EQ(grid.FixedRows(), 0);
  EXPECT_EQ(grid.Cells(6, 0), "操作");
  driver.ClickCell(*view, "gridRecords", 6, 0);  // the title's "操作" opens nothing
  EXPECT_TRUE(Opened().empty());
  driver.Click(*view->btnGetResp);
  EXPECT_EQ(Calls("FetchDeclareResults"), 0u);
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_records_empty.png");
}

TEST_F(NjfgzSbjlViewTest, TheConditionPanelHasTwoFramesExpandedAndOneFolded) {
  Open();
  // Horizontal frame edges a vertical line through the panel's middle crosses: two per frame.
  EXPECT_EQ(testing::PaintedHeaderOutlines(*view->pnlTop), 4);
  driver.Click(*view->lblExpand);
  EXPECT_EQ(view->pnlTop->Height(), 50);
  EXPECT_EQ(view->lblExpand->Caption(), "展开查询条件");
  // Folded, the one remaining frame is drawn in its own colour, so its two edges are looked for in
  // that colour.
  EXPECT_EQ(testing::PaintedHeaderOutlines(*view->pnlTop, -1, kCollapsedHeaderFrameColor), 2);
}

TEST_F(NjfgzSbjlViewTest, TheGridStandsInsideTheConditionFramesLeftEdge) {
  Open();
  const vcl::Surface header = vcl::RenderToSurface(*view->pnlTop);
  // Starts at the full width, a value no pixel can have, so the assertion after the loops fails if
  // the frame colour was never found. Each hit also narrows the inner loop, which then looks only
  // to the left of the best column so far.
  int frameLeft = header.Width();
  for (int y = 0; y < header.Height(); ++y) {
    for (int x = 0; x < frameLeft; ++x) {
      if (header.Pixel(x, y) == kHeaderFrameColor) frameLeft = x;
    }
  }
  ASSERT_LT(frameLeft, header.Width());
  // The grid's corner is taken through screen coordinates into the view's. frameLeft is counted
  // from the panel's left edge, so the comparison relies on the panel starting at the view's left
  // edge.
  const vcl::TPoint grid = view->ScreenToClient(view->Grid().ClientToScreen({0, 0}));
  EXPECT_GT(grid.X, frameLeft);
}

TEST_F(NjfgzSbjlViewTest, TheDatesArePickedOnlyAndResetReturnsTheFilters) {
  Open();
  // The inner edit is disabled, so a date cannot be typed and has to be chosen or set by code.
  EXPECT_FALSE(view->dtSbrqq->EditControl().Enabled());
  EXPECT_FALSE(view->dtSbrqz->EditControl().Enabled());
  EXPECT_EQ(view->dtSbrqq->Text(), "2026-11-01");
  // The state and the start date are moved off their defaults so that the reset has something to
  // undo; the end date still holds today's date.
  view->cbbZt->SetItemIndex(2);
  view->dtSbrqq->SetDate(rtl::EncodeDateTime(2026, 6, 1, 0, 0, 0, 0));
  // Taken after Open, whose start has already queried, so the last check sees only what the reset
  // itself does.
  const size_t queries = Calls("QueryDeclareRecords");
  driver.Click(*view->btnReset);
  EXPECT_EQ(view->cbbZt->ItemIndex(), 0);
  EXPECT_EQ(view->cbbZt->Items().Count(), 5);
  EXPECT_EQ(view->dtSbrqq->Text(), "2026-11-01");
  EXPECT_EQ(view->dtSbrqz->Text(), "2026-12-15");
  EXPECT_EQ(Calls("QueryDeclareRecords"), queries);  // no query
}

}  // namespace
}  // namespace velquor
