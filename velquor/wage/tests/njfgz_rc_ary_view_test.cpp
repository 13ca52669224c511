// The new-hire by-person wage view over the wage service stand-in: the staged page and its texts, the
// start checks and mode switch, editing wages and months, the clear confirmation and the submission's
// outcomes.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/grid_editors.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/wage_store.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/find_control.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/internal_view_center.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/tests/employee_view_world.h"
#include "velquor/employee/tests/memory_group_service.h"
#include "velquor/wage/frm_njfgz_rc_ary.h"
#include "velquor/wage/wage_person_grid.h"

namespace velquor {
namespace {

using nlohmann::json;

// Four new hires staged, one with a wage; P5 is insured but not staged and has a former wage.
constexpr char kNewHireWageScenario[] = R"({
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "oldWage": -1},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345", "oldWage": -1},
    {"personId": "P3", "name": "王五", "idType": "201", "idNumber": "110101199303033456", "oldWage": -1},
    {"personId": "P4", "name": "赵六", "idType": "201", "idNumber": "110101199404044567", "oldWage": -1},
    {"personId": "P5", "name": "钱七", "idType": "201", "idNumber": "110101199505055678", "oldWage": 4800}],
  "staged": {"rc_ary": [{"personId": "P1", "newWage": 6000, "monthFrom": "2026-12"},
                        {"personId": "P2", "monthFrom": "2026-12"},
                        {"personId": "P3", "monthFrom": "2026-12"},
                        {"personId": "P4", "monthFrom": "2026-12"}]},
  "submissions": [3]})";

// The scoped clock is built from the virtual one, so the order of the two members matters: the
// virtual clock must be constructed first, and it outlives the scope because members are destroyed
// in reverse.
struct WageViewClock {
  rtl::VirtualClock clock{rtl::EncodeDateTime(2026, 12, 15, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
};

// Bases are constructed in the order written, so the virtual time already applies while the
// employee world sets itself up.
class NjfgzRcAryViewTest : public ::testing::Test, public WageViewClock, public velquor::testing::EmployeeViewWorld {
protected:
  // All of this has to be in place before Open, because the view is looked up by menu code and
  // reads its data while it starts. Area 44 is also the prefix of the regional option used in the
  // submission test, so changing it here means changing that key too.
  NjfgzRcAryViewTest() {
    RegisterViewClass(&TfrmNjfgz_rc_ary::StaticClass(), ViewId(kNjfgzRcAryMenuCode));
    services.library->Register(common::IGroupService::IID, groups.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
    services.host.platform->SetAreaCode("44");
    Store().Load(json::parse(kNewHireWageScenario), "wageServices");
  }
  // The file dialog hook is removed because a test may have installed one that refers to its own
  // local variables, which are gone by now. The view is freed before the host protocol is
  // finalized.
  ~NjfgzRcAryViewTest() override {
    vcl::SetFileDialogHook(nullptr);
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  host::WageStore& Store() { return *services.host.components.wageStore; }
  void Open(const std::string& params = "") {
    // The view is opened through the same call that takes a menu code and parameter text and gives
    // back a window handle, with -1 for failure. The handle is then turned back into the view
    // object.
    intptr_t handle = InternalViewCenter(nullptr, kNjfgzRcAryMenuCode, params.c_str());
    ASSERT_NE(handle, -1);
    view = dynamic_cast<TfrmNjfgz_rc_ary*>(vcl::FindControl(static_cast<win::HWND>(handle)));
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    // Queued before Show, because the start that raises this question runs from there on.
    driver.OnNextModal([](vcl::TCustomForm&) {});  // the refresh question runs by itself
    view->Show();
    // A disabled start timer marks the end of the start, also when the start refused and closed
    // the view. The pending messages are processed afterwards so that the grid is settled.
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  grid::TAdvStringGrid& Grid() { return view->PersonGrid().Grid(); }
  // Counts the journal entries of one operation of the by-person service, which lets a test prove
  // that a step was skipped, not just that its effect is missing.
  size_t Calls(const std::string& operation) const {
    return services.host.components.journal->CallsOf("Injfgz_rc_aryIntf." + operation).size();
  }
  // Each pair is a function code and the parameter text it was opened with.
  std::vector<std::pair<std::string, std::string>> Opened() const {
    return services.host.platform->Requests().openedFunctions;
  }
  // Picks the month in the cell's month editor, as a person does in its calendar.
  bool PickMonth(int col, int row, int year, int month) {
    EXPECT_TRUE(Grid().EditCell(col, row));
    auto* months = dynamic_cast<controls::TGridjwQuillonDateEdit*>(Grid().CellEditor(grid::edjwQuillonDateEdit));
    // The handler receives this by reference and clears it to refuse the month, so it must start
    // as true.
    bool canSelect = true;
    months->OnSelectDate(months, rtl::EncodeDateTime(year, month, 1, 0, 0, 0, 0), canSelect);
    vcl::Application->ProcessMessages();
    return canSelect;
  }
  // Clicks the check box column. Row 0 is the header, and clicking it ticks all rows; data rows
  // start at 1.
  void TickRows(std::initializer_list<int> rows) {
    for (int row : rows) driver.ClickCell(*view, "gridWage", 0, row);
  }

  rtl::ComPtr<velquor::testing::MemoryGroupService> groups = rtl::MakeCom<velquor::testing::MemoryGroupService>();
  rtl::ComPtr<velquor::testing::FakeDiffer> differ = rtl::MakeCom<velquor::testing::FakeDiffer>();
  // Owned by the fixture and freed in its destructor. Tests that open the view twice free it
  // themselves and reset this to null first.
  TfrmNjfgz_rc_ary* view = nullptr;
};

TEST_F(NjfgzRcAryViewTest, ShowsTheStagedRowsWithMissingWagesAndNoRowActions) {
  Open();
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");
  grid::TAdvStringGrid& grid = Grid();
  EXPECT_EQ(grid.Cells(1, 0), "姓名");
  EXPECT_EQ(grid.Cells(6, 0), "新缴费工资（元）");
  EXPECT_EQ(grid.Cells(1, 1), "张三");
  EXPECT_EQ(grid.Cells(2, 1), "居民身份证");
  // A former wage of -1 is shown as two dashes, while a missing new wage, as in row 2, leaves its
  // cell empty.
  EXPECT_EQ(grid.Cells(5, 1), "--");
  EXPECT_EQ(grid.Cells(6, 1), "6,000.00");
  EXPECT_EQ(grid.Cells(6, 2), "");
  EXPECT_EQ(grid.Cells(7, 2), "2026-12");
  // Both buttons wait for a ticked row; ticking row 2 is enough to enable the submission, even
  // though that row still lacks a wage.
  EXPECT_FALSE(view->btnSubmit->Enabled());
  EXPECT_FALSE(view->btnDelete->Enabled());
  EXPECT_EQ(Calls("PrepareDeclaration"), 1u);
  EXPECT_EQ(Calls("SupportsDeclareByPerson"), 1u);
  TickRows({2});
  EXPECT_TRUE(view->btnSubmit->Enabled());
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_rc_ary.png");
}

TEST_F(NjfgzRcAryViewTest, AnEmptyListKeepsAHiddenRowAndNohintSkipsTheStartChecks) {
  // Emptied before Open, so the first query of the view already finds no rows.
  Store().Staged("rc_ary").clear();
  Open("nohint=1");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  // The two rows are the header and one data row, which stays in the grid at height 0. The row
  // count alone therefore does not tell whether there is data.
  EXPECT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(Grid().RowHeights(1), 0);
  EXPECT_EQ(Calls("PrepareDeclaration"), 0u);
  EXPECT_EQ(Calls("SupportsDeclareByPerson"), 0u);
  EXPECT_EQ(Calls("HasEmptyWagePersons"), 0u);
  EXPECT_TRUE(services.TakeMessages().empty());
}

TEST_F(NjfgzRcAryViewTest, StartRefusalsCloseTheViewAndArea32SwitchesByTheCompanysMode) {
  // Scripts the first start check to fail with a text. The view shows that text, closes itself and
  // never queries the staged rows.
  services.host.components.newHireWages->Script().Load(
      json::parse(R"({"PrepareDeclaration": {"result": false, "error": "未到申报期"}})"), "wage", {});
  Open();
  EXPECT_EQ(LastBox(), "未到申报期");
  EXPECT_EQ(Calls("QueryStagedRows"), 0u);
  EXPECT_FALSE(view->Visible());  // closed itself

  // Open overwrites the pointer and the destructor frees only the last view, so each earlier one
  // is freed here.
  view->Free();
  view = nullptr;
  // An empty script entry takes the refusal back, which lets the start reach the next check,
  // whether the company declares by person at all.
  services.host.components.newHireWages->Script().Load(json::parse(R"({"PrepareDeclaration": {}})"), "wage", {});
  Store().Load(json::parse(R"({"declaresByPerson": false, "declaresByType": false})"), "wageServices");
  Open();
  EXPECT_EQ(LastBox(), "该单位不支持按人员（按险种）申报");

  view->Free();
  view = nullptr;
  services.host.platform->SetAreaCode("32");
  // In area 32 the company's own mode decides. As it declares by type, the view opens the other
  // function instead of showing its refusal, even though the store still says that neither way is
  // supported.
  companyService->Script().Load(json::parse(R"({"DeclaresByType": {"result": true}})"), "companyService", {});
  Open();
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-01-03");
  EXPECT_EQ(Opened()[0].second, "PrevFuncCode=NONFUNCTION001");
  EXPECT_FALSE(view->pnlMode->Visible());
  EXPECT_EQ(Calls("QueryStagedRows"), 0u);  // switched: no first query
}

TEST_F(NjfgzRcAryViewTest, PersonsWithoutWagesAreStagedWhenTheUserSaysYes) {
  Store().Load(json::parse(R"({"declaresByType": false})"), "wageServices");
  Store().Staged("rc_ary").clear();
  // The answer is queued before Open because the question comes up during the start.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  Open();
  EXPECT_EQ(LastBox(), "存在缴费工资为空的职工，是否立即进行缴费工资申报？");
  // The list was empty before, so these four rows were staged by the Yes.
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");  // P1..P4; P5 has a wage
}

TEST_F(NjfgzRcAryViewTest, TypedWagesAreReadByTheServiceAndShownWithSeparators) {
  Open();
  driver.EditCell(*view, "gridWage", 6, 2, "12,345.6");
  EXPECT_EQ(Grid().Cells(6, 2), "12,345.60");
  // Grid row 2 is index 1 of the staged rows, because the header takes row 0.
  EXPECT_EQ(Store().Staged("rc_ary")[1].newWage, 12345.6);
  // A currency value is a 64-bit count of ten-thousandths, which ends near 922 trillion, and this
  // number is about a hundred times larger. It is not cut to the limit: the cell is emptied and
  // the stored wage becomes -1, so the amount entered before is lost as well.
  driver.EditCell(*view, "gridWage", 6, 2, "99999999999999999");  // beyond the currency range
  EXPECT_EQ(Grid().Cells(6, 2), "");
  EXPECT_EQ(Store().Staged("rc_ary")[1].newWage, -1);
}

TEST_F(NjfgzRcAryViewTest, MonthsPassThePastYearSwitchTheServiceAndTheDuplicateTest) {
  Open();
  syspzxx->xtcs["ENABLE_YDWNGZ"] = "N";
  // December 2025 lies in the year before the virtual date. With the switch at N it is refused
  // before the service is asked, hence the count of 0, and the cell keeps its old month.
  EXPECT_FALSE(PickMonth(7, 2, 2025, 12));
  EXPECT_EQ(LastBox(), "客户端不支持申报往年工资，若需要申报往年工资，请前往大厅进行申报");
  EXPECT_EQ(Grid().Cells(7, 2), "2026-12");
  EXPECT_EQ(Calls("CheckPersonEffectiveMonth"), 0u);

  // Without the switch the month reaches the service and, earlier than now, is taken after a notice.
  syspzxx->xtcs.erase("ENABLE_YDWNGZ");
  EXPECT_TRUE(PickMonth(7, 2, 2025, 12));
  EXPECT_EQ(Calls("CheckPersonEffectiveMonth"), 1u);
  EXPECT_EQ(LastBox(), "调增缴费工资时，若生效年月早于当前月份将产生补缴信息，请确认！");
  EXPECT_EQ(Grid().Cells(7, 2), "2025-12");
  EXPECT_EQ(Store().Staged("rc_ary")[1].monthFrom, "2025-12");

  // P2 staged twice: another row with the same first month is refused only while the kind checks it.
  Store().Stage("rc_ary", Store().Staged("rc_ary")[1]);
  // Moving one row to 2026-12 is accepted because the other keeps 2025-12. Moving it back would
  // make the two equal again, and that is what the next pick is refused for.
  EXPECT_TRUE(PickMonth(7, 2, 2026, 12));
  EXPECT_FALSE(PickMonth(7, 2, 2025, 12));
  EXPECT_EQ(LastBox(), "列表中已存在该职工重复生效年月的缴费工资待申报数据，不可重复添加。");
  EXPECT_EQ(Grid().Cells(7, 2), "2026-12");
  EXPECT_TRUE(PickMonth(8, 2, 2027, 6));  // the last month never gets the test
  EXPECT_EQ(Store().Staged("rc_ary")[1].monthTo, "2027-06");
  // Only this setting changes, and the pick refused a moment ago now passes.
  Store().Load(json::parse(R"({"checksDuplicateMonths": false})"), "wageServices");
  EXPECT_TRUE(PickMonth(7, 2, 2025, 12));
  EXPECT_EQ(Store().Staged("rc_ary")[1].monthFrom, "2025-12");
}

TEST_F(NjfgzRcAryViewTest, APartlyAcceptedSubmissionKeepsTheViewAndAFullOneOpensTheRecords) {
  Open();
  // P1 in row 1 already has its 6000, so after this loop each of the four rows has a wage and the
  // submission gets past the empty-wage refusal.
  for (int row = 2; row <= 4; ++row) driver.EditCell(*view, "gridWage", 6, row, "5000");
  Store().Stage("rc_ary", Store().Staged("rc_ary")[0]);  // a fifth row: the same person, a later month
  Store().Staged("rc_ary").back().monthFrom = "2027-01";
  // The fifth row was put into the store behind the view's back, so the page is loaded again
  // before the header is ticked.
  view->LoadStagedPage();
  TickRows({0});
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "本次共提交[5]条数据\r\n成功[3]条，请在“申报记录”模块获取申报结果\r\n失败[2]条，错误原因 \r\n"
                       "缴费工资低于当地缴费基数下限");
  EXPECT_TRUE(Opened().empty());
  // The three accepted rows have left the list and the two refused ones stay for correction. The
  // records view is not opened in this case.
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");

  // The unit-total-wage offer comes first; no goes on to the records view with the regional option.
  syspzxx->enabledFunctions.insert("M7300-01-16-01-00");
  // Two things are set up for the unit-total-wage offer: the function is enabled for the user, and
  // the manager reports that a declaration is needed.
  services.host.components.dwgzzeManager->Script().Load(json::parse(R"({"NeedDeclare": {"result": true}})"),
                                                        "dwgzzeManager", {});
  differ->values["44/zdfk_jfgzsb"] = "TRUE";
  TickRows({0});
  // Answers are used in the order they are queued: Yes confirms the submission, No declines the
  // offer that follows it.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.Click(*view->btnSubmit);
  const auto messages = services.TakeMessages();
  // Checked as an assertion because the next lines index from the end of the list. Only the last
  // two texts matter; the ones before them belong to the earlier steps.
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages[messages.size() - 2], "职工缴费工资提交成功，是否立即申报单位工资总额？");
  EXPECT_EQ(messages.back(), "提交成功，请稍后获取申报结果。");
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-02-00");
  EXPECT_EQ(Opened()[0].second, "autoresponse=1");
}

TEST_F(NjfgzRcAryViewTest, RowsMissingAWageAreRefusedBeforeTheQuestionAndNothingIsSubmitted) {
  Open();
  // Ticks all four rows, of which only P1 has a wage.
  TickRows({0});
  driver.Click(*view->btnSubmit);
  // The text is searched, not compared as a whole, because P3 and P4 lack a wage as well and P2 is
  // only one of the rows at fault.
  EXPECT_NE(LastBox().find("李四：新缴费工资不能为空"), std::string::npos);
  EXPECT_EQ(Calls("SubmitDeclaration"), 0u);
}

TEST_F(NjfgzRcAryViewTest, ImportAsksToClearTheRowsFirstAndNoChangesNothing) {
  Open();
  services.host.ui->QueueAnswer(host::kAnswerNo);
  bool asked = false;
  // The hook stands in for the file dialog and records that it was reached. It must stay untouched
  // here, since the No to the clearing question ends the import before a file is chosen.
  vcl::SetFileDialogHook([&](vcl::TOpenDialog&) { return asked = true; });
  // Calls the menu's select handler directly with its first entry, the import, so no popup has to
  // be shown.
  view->ppAdd().OnPopSelect(nullptr, view->ppAdd().PopForm().Entries()[0].get());
  EXPECT_EQ(LastBox(), "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？");
  EXPECT_FALSE(asked);
  EXPECT_EQ(Store().Staged("rc_ary").size(), 4u);
  EXPECT_EQ(Calls("ClearStagedRows"), 0u);
}

}  // namespace
}  // namespace velquor
