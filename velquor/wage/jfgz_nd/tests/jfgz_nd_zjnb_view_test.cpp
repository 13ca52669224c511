// The existing employees' annual wage view over the annual service's stand-in: the last-year columns,
// the person types of a public institution, the hints, typed wages, both submissions with their checks,
// taking last year's wages over, the import, the export and a start that fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/pop_menu_control.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/journal_registry.h"
#include "host/scripted/scripted_existing_annual_wages.h"
#include "host/scripted/scripted_public_institution.h"
#include "host/scripted/scripted_regional_settings.h"
#include "host/ui_service.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/wage/jfgz_nd/jfgz_nd_zjnb_view.h"
#include "velquor/wage/tests/new_hire_wage_view_world.h"
#include "velquor/wage/tests/timer_started_view.h"
#include "velquor/wage/tick_wage_grid.h"

namespace velquor {
namespace {

using nlohmann::json;

// Another unit: 周一 has two periods (the second without a wage), 吴二 is a disability-allowance row.
// A public institution: establishment staff 郑三 (two periods, both wages), 王四 (his social wage declared,
// nothing to enter) and the disability row of 孙七; non-establishment staff 冯五; the retiree
// part of 陈六 whose social wage may be entered and whose medical part is locked for the person.
constexpr char kZjnbScenario[] = R"({"rows": [
  {"type": "", "personKey": "U1", "name": "周一", "idTypeCode": "201", "idNumber": "330102198001011111",
   "monthFrom": "2026-01", "monthTo": "2026-06", "lastWage": 4800, "wage": 5000, "wageEditable": true},
  {"type": "", "personKey": "U1", "name": "周一", "idTypeCode": "201", "idNumber": "330102198001011111",
   "monthFrom": "2026-07", "monthTo": "2026-12", "lastWage": 4800, "wageEditable": true},
  {"type": "", "personKey": "U2", "name": "吴二", "idTypeCode": "201", "idNumber": "330102199002022222",
   "monthFrom": "2026-01", "monthTo": "2026-12", "wage": 3000, "disabilityMark": 1},
  {"type": "1", "personKey": "E1", "name": "郑三", "idTypeCode": "201", "idNumber": "330102198503033333",
   "monthFrom": "2026-01", "monthTo": "2026-06", "lastSocialWage": 5800, "lastMedicalWage": 5700,
   "socialWage": 6000, "medicalWage": 6000, "socialEditable": true, "medicalEditable": true},
  {"type": "1", "personKey": "E1", "name": "郑三", "idTypeCode": "201", "idNumber": "330102198503033333",
   "monthFrom": "2026-07", "monthTo": "2026-12", "lastSocialWage": 5800, "lastMedicalWage": 5700,
   "socialEditable": true, "medicalEditable": true},
  {"type": "1", "personKey": "E2", "name": "王四", "idTypeCode": "201", "idNumber": "330102198504044444",
   "monthFrom": "2026-01", "monthTo": "2026-12", "socialWage": 7000, "medicalWage": 7000, "socialDeclared": 1},
  {"type": "1", "personKey": "D1", "name": "孙七", "idTypeCode": "201", "idNumber": "330102196807077777",
   "monthFrom": "2026-01", "monthTo": "2026-12", "socialWage": 3500, "disabilityMark": 1},
  {"type": "2", "personKey": "N1", "name": "冯五", "idTypeCode": "201", "idNumber": "330102199505055555",
   "monthFrom": "2026-01", "monthTo": "2026-12", "wage": 4000, "wageEditable": true},
  {"type": "3", "personKey": "R1", "name": "陈六", "idTypeCode": "201", "idNumber": "330102195606066666",
   "monthFrom": "2026-01", "monthTo": "2026-12", "retireePart": true, "lastSocialWage": 48000,
   "socialWage": 50000, "retireeSocialEditable": true, "retireeMedicalLock": true,
   "retireeMedicalPerson": true}]})";

// ChooseType looks a person type up by its exact caption, so these three texts have to match the
// items that the view puts into its list.
constexpr char kZjnbEstablishment[] = "机关事业单位在编人员";
constexpr char kZjnbRetirees[] = "机关事业单位退休人员";
constexpr char kZjnbNonEstablishment[] = "机关事业单位非在编人员";

// Each test first sets the institution flag, the regional values and the area code, and only then
// calls Open, because the view takes them in while starting. The view and the fixture meet at the
// scripted services: a test feeds rows or failures in, works the view through the driver, then
// reads captions, message boxes, the journal or the service's rows.
class JfgzNdZjnbViewTest : public ::testing::Test, public testing::WageViewClock, public testing::EmployeeViewWorld {
protected:
  // Leaves a state in which Open succeeds: the view class is registered, rows are loaded, the
  // regional values are at their minimum and the insurance preparation answers without a failure.
  // Tests override single parts of it later.
  JfgzNdZjnbViewTest() {
    RegisterViewClass(&TfrmJfgz_Nd_Zjnb::StaticClass(), ViewId(kJfgzNdZjnbMenuCode));
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
    Service().Load(rtl::ParseJson(kZjnbScenario), "wageServices.existingAnnual");
    UseSettings(json::object());
    // An operation scripted with an empty object succeeds; "result": false makes it fail, as the
    // start test does with this same operation.
    services.host.components.contributionInfo->Script().Load(rtl::ParseJson(R"({"PrepareInsuranceInfo": {}})"),
                                                             "contributionInfoService", {});
    const std::string exports = services.folder.Path() + "/M7/Templates/Export/";
    std::filesystem::create_directories(exports);
    // The export fills a real template, so the workbook has to lie in the folder handed to the
    // service below. With skip_existing a copy that is already there is no error.
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx",
                               exports + "通用导出模板.xlsx", std::filesystem::copy_options::skip_existing);
    Service().SetTemplateFolder(exports);
  }
  // This body runs before the base classes are destroyed, so the services still exist while the
  // view is freed. The view goes before the host protocol is finalized, and the file dialog hook
  // is cleared so that no answer reaches a later test.
  ~JfgzNdZjnbViewTest() override {
    vcl::SetFileDialogHook(nullptr);
    Close();
    common::FinalizeHostProtocol();
  }
  const host::CallJournal& Journal() const { return *services.host.components.journal; }
  host::ScriptedExistingAnnualWages& Service() {
    return *host::JournalRegistry<host::ScriptedExistingAnnualWages>::Of(Journal());
  }
  // The regional values besides "ndgzsxnyq" ("2026-01").
  void UseSettings(json values) {
    // The argument is a copy, so the caller's object stays unchanged. A load replaces the earlier
    // values: in the column test the fourth case relies on the medical switch of the third being
    // gone.
    values["ndgzsxnyq"] = "2026-01";
    host::JournalRegistry<host::ScriptedRegionalSettings>::Of(Journal())->Load(json{{"values", values}},
                                                                              "wageServices.regionalSettings");
  }
  void SetPublicInstitution(bool value) {
    host::JournalRegistry<host::ScriptedPublicInstitution>::Of(Journal())->Set(value);
  }
  // Counts over the whole test, across reopened views, so an expected 0 also covers each earlier
  // step of that test.
  size_t ServiceCalls(const std::string& operation) const {
    return Journal().CallsOf("IJfgz_Nd_Zjnb_ServiceIntf." + operation).size();
  }
  // A fatal assertion needs a void function, so the view goes into a member instead of being
  // returned. A test that opens twice calls Close in between, since the pointer is simply
  // overwritten here.
  void Open() {
    view = testing::OpenTimerStartedView<TfrmJfgz_Nd_Zjnb>(*this, kJfgzNdZjnbMenuCode);
    ASSERT_NE(view, nullptr);
  }
  // Resetting the pointer lets a test close the view itself and the destructor call this again
  // without a second Free.
  void Close() {
    if (view != nullptr) view->Free();
    view = nullptr;
  }
  // The reference belongs to the open view and must not be used after Close.
  grid::TAdvStringGrid& GridOf(TfrmJfgz_Nd_Zjnb::Grid which) { return view->GridOf(which).Grid(); }
  // The change handler is called by hand after the index is set, so the switch to the other grid
  // does not depend on the list raising the event for an index set from code.
  void ChooseType(const std::string& name) {
    view->cbxCbrylx->SetItemIndex(view->cbxCbrylx->Items().IndexOf(name));
    view->cbxCbrylxChange(view->cbxCbrylx);
  }
  // Column 0 holds the boxes and row 0 the titles, so data rows count from 1. Ticks of earlier
  // calls remain: ticking {2} and then {3} selects both rows.
  void Tick(const char* grid, std::initializer_list<int> rows) {
    for (int row : rows) driver.ClickCell(*view, grid, 0, row);
  }
  // Returns the full path the dialog will answer with. One call serves several dialogs: the import
  // test chooses once and imports twice.
  std::string ChooseFile(const std::string& name) { return testing::AnswerFileDialogWith(services.folder.Path(), name); }
  // Reads the wage the service holds rather than the cell text. A query covers one type code, so
  // all four are tried. The month is part of the search because U1 and E1 have two periods each;
  // an unknown pair throws instead of returning an empty row.
  host::ExistingAnnualWageRow Kept(const std::string& key, const std::string& from) {
    host::ExistingAnnualCondition condition;
    for (const char* type : {"", "1", "2", "3"}) {
      condition.typeCode = type;
      host::ExistingAnnualWageRows rows;
      Service().QueryRows(condition, rows, nullptr);
      for (const auto& row : rows) {
        if (row.personKey == key && row.monthFrom == from) return row;
      }
    }
    throw std::runtime_error("no row " + key);
  }
  // False for an empty box and for a row without a box alike; tests that care about the difference
  // ask HasCheckBox.
  bool Ticked(grid::TAdvStringGrid& grid, int row) {
    bool state = false;
    return grid.GetCheckBoxState(0, row, state) && state;
  }

  // Null while no view is open. A view that has closed itself after a failed start is still valid
  // here until Close frees it.
  TfrmJfgz_Nd_Zjnb* view = nullptr;
};

// Opens a new view for each combination of unit kind and switches, and compares titles, first
// wages and column count. The last-year columns stand before this year's wages and push the month
// columns to the right.
TEST_F(JfgzNdZjnbViewTest, TheLastYearSwitchesMoveTheWageColumns) {
  struct Case {
    bool institution;
    const char* settings;
    std::vector<std::string> wageTitles;  // from column 5 to the month columns
    std::vector<std::string> firstRowWages;
    int templateMode;
  };
  const Case cases[] = {
      {false, "{}", {"月缴费工资"}, {"5,000.00"}, 1},
      {false, R"({"snyjfgz_visible": "1"})", {"上年月缴费工资", "月缴费工资"}, {"4,800.00", "5,000.00"}, 0},
      {true,
       R"({"snyjfgz_sb_visible": "1", "snyjfgz_yb_visible": "1"})",
       {"上年月缴费工资（社保）", "上年月缴费工资（医保）", "月缴费工资（社保）", "月缴费工资（医保）"},
       {"5,800.00", "5,700.00", "6,000.00", "6,000.00"},
       0},
      {true,
       R"({"snyjfgz_sb_visible": "1"})",
       {"上年月缴费工资（社保）", "月缴费工资（社保）", "月缴费工资（医保）"},
       {"5,800.00", "6,000.00", "6,000.00"},
       0},
      // The single wage's switch means nothing for split wages.
      {true, R"({"snyjfgz_visible": "1"})", {"月缴费工资（社保）", "月缴费工资（医保）"}, {"6,000.00", "6,000.00"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    SetPublicInstitution(c.institution);
    UseSettings(rtl::ParseJson(c.settings));
    Open();
    grid::TAdvStringGrid& grid = GridOf(c.institution ? TfrmJfgz_Nd_Zjnb::Grid::B : TfrmJfgz_Nd_Zjnb::Grid::A);
    ASSERT_TRUE(grid.Visible());
    // Five fixed columns, the wages, then the two months. With two wage titles the first month
    // column is 7 and the grid has 9 columns; with four they are 9 and 11.
    const int months = 5 + static_cast<int>(c.wageTitles.size());
    ASSERT_EQ(grid.ColCount(), months + 2);
    EXPECT_EQ(grid.Cells(4, 0), "证件号码");
    EXPECT_EQ(grid.Cells(months, 0), "生效年月起");
    // Row 1: 周一's first period, or 郑三's after the disability row of 孙七.
    const int row = c.institution ? 2 : 1;
    for (size_t i = 0; i < c.wageTitles.size(); ++i) {
      EXPECT_EQ(grid.Cells(5 + static_cast<int>(i), 0), c.wageTitles[i]);
      EXPECT_EQ(grid.Cells(5 + static_cast<int>(i), row), c.firstRowWages[i]);
    }
    EXPECT_EQ(grid.Cells(months, row), "2026-01");
    // 周一's second period has no wage yet: its cell stays empty.
    if (!c.institution) { EXPECT_EQ(grid.Cells(months - 1, 2), ""); }
    EXPECT_EQ(view->TemplateMode(), c.templateMode);
    Close();
  }
}

TEST_F(JfgzNdZjnbViewTest, APublicInstitutionChoosesItsPersonTypesAndTheHintsFollowTheArea) {
  SetPublicInstitution(true);
  services.host.platform->SetAreaCode("33");
  Open();
  EXPECT_EQ(view->lblHint->Caption(), "温馨提示：支持给老员工办理年度工资申报，缴费年度：2026年。\r\n"
                                      "老员工定义：在以前年度参保且参保险种在当前缴费年度仍有效。");
  ASSERT_EQ(view->cbxCbrylx->Items().Count(), 3);
  EXPECT_EQ(view->cbxCbrylx->Items()[0], kZjnbEstablishment);
  EXPECT_EQ(view->cbxCbrylx->Items()[2], kZjnbRetirees);
  EXPECT_TRUE(view->pnlCbrylx->Visible());
  EXPECT_EQ(view->TypeCode(), "1");
  grid::TAdvStringGrid& b = GridOf(TfrmJfgz_Nd_Zjnb::Grid::B);
  EXPECT_TRUE(b.Visible());
  EXPECT_FALSE(view->pnlDataA->Visible());
  // The disability row of 孙七 is shown first although the scenario lists it last. The tests on this
  // grid therefore use rows 2 and 3 for 郑三 and row 4 for 王四.
  EXPECT_EQ(std::vector<std::string>({b.Cells(1, 1), b.Cells(2, 1), b.Cells(1, 4), b.Cells(2, 4)}),
            std::vector<std::string>({"1", "孙七", "4", "王四"}));
  // Persons are counted, not rows: the two periods of 郑三 make one, and the disability row counts
  // too. The page label below counts the four rows.
  EXPECT_EQ(view->lblGridBRs->Caption(), "职工总人数：3人");
  // Social: 6000 + 7000 + 3500 = 16500, with the disability row included. Medical: 6000 + 7000 =
  // 13000, since 孙七 has no medical wage. The second period of 郑三 has no wage and adds nothing.
  EXPECT_EQ(view->lblGridBZe->Caption(), "月缴费工资（社保）总额：16500.00元  月缴费工资（医保）总额：13000.00元");
  // The totals label follows the width of the head count text, so it has to be placed again
  // whenever that caption changes.
  EXPECT_EQ(view->lblGridBZe->Left(), view->lblGridBRs->Left() + view->lblGridBRs->Width() + 12);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");
  // Hints: the disability row, a declared social wage in area 33, a medical wage not declared yet.
  EXPECT_EQ(b.CellHint(5, 1), "伤残津贴记录，无需税务申报工资。");
  EXPECT_EQ(b.CellHint(5, 4), "已办理社保费申报。");
  EXPECT_EQ(b.CellHint(6, 4), "");
  // Nothing of 王四 or 孙七 may be entered: locked rows have no box.
  EXPECT_FALSE(b.HasCheckBox(0, 1));
  EXPECT_FALSE(b.HasCheckBox(0, 4));
  EXPECT_TRUE(b.HasCheckBox(0, 2));
  EXPECT_FALSE(b.IsCheckBoxReadOnly(0, 2));
  // Column 5 of row 4 is the social wage of 王四, already declared. The driver throws when a cell
  // refuses editing, which makes this the check of the lock itself and not only of the missing
  // box.
  EXPECT_ANY_THROW(driver.EditCell(*view, "gridB", 5, 4, "1"));
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_jfgz_nd_zjnb_public.png");

  // Retirees: no import; a typed wage is reformatted and ticks its row.
  ChooseType(kZjnbRetirees);
  grid::TAdvStringGrid& bb = GridOf(TfrmJfgz_Nd_Zjnb::Grid::BB);
  EXPECT_TRUE(bb.Visible());
  EXPECT_FALSE(b.Visible());
  EXPECT_FALSE(view->btnImport->Enabled());
  EXPECT_EQ(bb.CellHint(6, 1), "退休人员不可编辑。");
  // Blanks and the grouping comma are accepted on input; the cell is then rewritten with two
  // decimals, and the row is ticked without a click.
  driver.EditCell(*view, "gridBB", 5, 1, " 4,200.5 ");
  EXPECT_EQ(bb.Cells(5, 1), "4,200.50");
  EXPECT_TRUE(Ticked(bb, 1));
  EXPECT_TRUE(view->btnSubmit->Enabled());
  // Wages are kept as integers in units of 1/10000: 4200.50 * 10000 = 42005000. The total below is
  // recomputed from the new value, so the former 50000.00 is gone.
  EXPECT_EQ(Kept("R1", "2026-01").socialWage, 42005000);
  EXPECT_EQ(view->lblGridBZe->Caption(), "月缴费工资（社保）总额：4200.50元  月缴费工资（医保）总额：0.00元");
  EXPECT_ANY_THROW(driver.EditCell(*view, "gridBB", 6, 1, "1"));
  // Text that is no amount, or one beyond the currency range, empties the cell and takes the tick away.
  for (const char* text : {"abc", "99999999999999999999"}) {
    // Twenty nines exceed what a 64-bit integer scaled by 10000 can hold, about 922 trillion, so
    // this text must be refused like letters are.
    driver.EditCell(*view, "gridBB", 5, 1, text);
    EXPECT_EQ(bb.Cells(5, 1), "");
    EXPECT_FALSE(Ticked(bb, 1));
    // A negative amount stands for "no wage". Zero cannot take that part, because 0.00 is a wage
    // that may be entered.
    EXPECT_LT(Kept("R1", "2026-01").socialWage, 0);
  }

  ChooseType(kZjnbNonEstablishment);
  EXPECT_EQ(GridOf(TfrmJfgz_Nd_Zjnb::Grid::BA).Cells(5, 1), "4,000.00");
  EXPECT_EQ(view->lblGridBZe->Caption(), "月缴费工资总额：4000.00元");
  // The retirees switched the import off; changing the person type has to switch it on again.
  EXPECT_TRUE(view->btnImport->Enabled());
  Close();

  // Other areas name the wage declared.
  services.host.platform->SetAreaCode("3302");
  // Code 3302 begins with 33 and still gets the general wording, so the special hint must not be
  // chosen by the prefix of the area code.
  Open();
  EXPECT_EQ(GridOf(TfrmJfgz_Nd_Zjnb::Grid::B).CellHint(5, 4), "已经申报过工资。");
}

// The rows loaded here replace the scenario and hold type 1 only. Without other person types there
// is nothing to choose, and both the list and its hint panel stay hidden.
TEST_F(JfgzNdZjnbViewTest, AnInstitutionWithEstablishmentStaffOnlySeesNoPersonTypeList) {
  SetPublicInstitution(true);
  Service().Load(rtl::ParseJson(R"({"rows": [{"type": "1", "personKey": "E9", "name": "李九", "idNumber": "9",
                                            "socialWage": 100, "medicalWage": 100, "socialEditable": true}]})"),
                 "wageServices.existingAnnual");
  Open();
  EXPECT_FALSE(view->pnlCbrylx->Visible());
  EXPECT_FALSE(view->pnlHintB->Visible());
  EXPECT_EQ(GridOf(TfrmJfgz_Nd_Zjnb::Grid::B).Cells(2, 1), "李九");
  // The short success text without the list.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmitAll);
  const auto messages = services.TakeMessages();
  ASSERT_GE(messages.size(), 2u);
  // The success text comes before the new search, whose empty result then raises the last box. The
  // messages are counted from the end because the confirmation stands before them.
  EXPECT_EQ(messages[messages.size() - 2], "提交成功，请稍后获取申报结果。");
  EXPECT_EQ(messages.back(), "未查询到老员工参保信息。");
}

// Walks through the checks in the order a user meets them: no selection, incomplete periods, empty
// wages, large amounts, and finally the confirmation with the row count. Each step repairs only
// what the previous message named, so the next check is the one that answers.
TEST_F(JfgzNdZjnbViewTest, SubmittingTheSelectionChecksPeriodsEmptyWagesAndLargeAmounts) {
  SetPublicInstitution(true);
  Open();
  // Nothing ticked.
  view->btnSubmitClick(nullptr);
  EXPECT_EQ(LastBox(), "请先选择数据，再提交申报。");
  // One of 郑三's two periods.
  Tick("gridB", {2});
  // Row 2 has both wages, so the missing second period is the only thing that can stop it.
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "同一个员工有多段生效年月起止记录的，需要一起申报工资，请修改。");
  // Both: the second has no wage; split wages of 0 are empty as well.
  Tick("gridB", {3});
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "您当前勾选的记录存在月缴费工资为空的数据，请确认。");
  driver.EditCell(*view, "gridB", 5, 3, "0");
  driver.EditCell(*view, "gridB", 6, 3, "0");
  // The cell shows a real 0.00, yet a ticked row with split wages of 0 is refused as empty.
  // Submitting everything lets the same zeros pass.
  EXPECT_EQ(GridOf(TfrmJfgz_Nd_Zjnb::Grid::B).Cells(5, 3), "0.00");
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "您当前勾选的记录存在月缴费工资为空的数据，请确认。");

  // Without a configured threshold 39570.00 is quoted; No stops.
  driver.EditCell(*view, "gridB", 5, 3, "40000");
  driver.EditCell(*view, "gridB", 6, 3, "5000");
  // 40000.00 lies above 39570.00 and raises the question. After No nothing may reach the service,
  // which the count of SubmitRows calls confirms.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "您单位本次申报的职工月缴费工资中，存在较大金额（39570.00元以上），请核对是否确为月缴费工资。");
  EXPECT_EQ(ServiceCalls("SubmitRows"), 0u);

  // Two questions follow each other, the large amount and then the confirmation, and each takes
  // one queued answer.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmit);
  const auto messages = services.TakeMessages();
  ASSERT_GE(messages.size(), 2u);
  // The number counts rows: the two periods of one employee give [2].
  EXPECT_EQ(messages[messages.size() - 2], "共[2]条数据，为保证单位社保费能正常申报，请确认是否全部职工已申报工资？");
  EXPECT_EQ(messages.back(), "提交成功，请稍后获取申报结果。为保证单位社保费能正常申报，请确保全部职工都已申报工资，"
                             "包含机关事业单位在编人员和非在编人员。");
  ASSERT_EQ(Service().Submitted().size(), 2u);
  // 40000.00 in units of 1/10000, from the second period. Submitted rows leave the next search, so
  // 孙七 and 王四 remain.
  EXPECT_EQ(Service().Submitted()[1].socialWage, 400000000);
  // The search after it shows who is left.
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  EXPECT_FALSE(view->btnSubmit->Enabled());
}

// For a unit with a single wage, an empty wage stops the whole submission while 0 does not. A
// refusal by the service is shown with its reason, and the button has to be usable again for
// another try.
TEST_F(JfgzNdZjnbViewTest, SubmittingEverythingLeavesDisabilityRowsOutAndTellsFailures) {
  Open();
  driver.Click(*view->btnSubmitAll);
  EXPECT_EQ(LastBox(), "记录存在月缴费工资为空的数据，请确认。");
  // A single wage of 0 passes; 吴二's disability row is not submitted.
  driver.EditCell(*view, "gridA", 5, 2, "0");
  Service().Script().Load(rtl::ParseJson(R"({"SubmitRows": {"result": false, "error": "不在申报期内"}})"),
                          "IJfgz_Nd_Zjnb_ServiceIntf", {});
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmitAll);
  EXPECT_EQ(LastBox(), "提交失败：不在申报期内");
  // The person key is passed once per row, so the two periods of 周一 give U1 twice.
  EXPECT_EQ(Journal().CallsOf("IJfgz_Nd_Zjnb_ServiceIntf.SubmitRows").back().arguments[0], rtl::ParseJson(R"(["U1", "U1"])"));
  EXPECT_TRUE(view->btnSubmitAll->Enabled());
}

// Covers where submitting everything is more lenient than submitting a selection: split wages of 0
// are accepted, and retirees skip the large-amount question.
TEST_F(JfgzNdZjnbViewTest, SubmittingEveryRetireeOrSplitZeroWagesAsksNoLargeAmountQuestion) {
  SetPublicInstitution(true);
  Open();
  // Establishment staff: split wages of 0 pass the whole submission.
  driver.EditCell(*view, "gridB", 5, 3, "0");
  driver.EditCell(*view, "gridB", 6, 3, "0");
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmitAll);
  // Two periods of 郑三 and the row of 王四, who has no box to tick: the whole submission does not
  // depend on boxes. Index 1 below is the period set to 0.
  ASSERT_EQ(Service().Submitted().size(), 3u);  // 孙七's disability row stays
  EXPECT_EQ(Service().Submitted()[1].socialWage, 0);

  // 陈六's 50000.00 is above the threshold, yet retirees are not asked about it.
  ChooseType(kZjnbRetirees);
  // Empties the message list, so that the exact count below covers the retirees' submission alone.
  // A large-amount question would make it four.
  services.TakeMessages();
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmitAll);
  const auto messages = services.TakeMessages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "为保证单位社保费能正常申报，请确认是否全部职工已申报工资？");
  // Compares the beginning only; a unit with several person types gets a longer text after it.
  EXPECT_EQ(messages[1].rfind("提交成功，请稍后获取申报结果。", 0), 0u);
  EXPECT_EQ(messages[2], "未查询到老员工参保信息。");
  EXPECT_EQ(Service().Submitted().back().personKey, "R1");
}

// Taking wages over overwrites every wage to declare, so it happens only after Yes. With its
// switch on, the add menu takes the place of the plain import button.
TEST_F(JfgzNdZjnbViewTest, LastYearsWagesAreTakenOverAfterTheQuestionAndTheImportTellsItsCounts) {
  UseSettings(rtl::ParseJson(R"({"snyjfgz_visible": "1", "snyjfgz_import_visible": "1"})"));
  Open();
  EXPECT_TRUE(view->AddMenu().Visible());
  EXPECT_FALSE(view->btnImport->Visible());
  services.host.ui->QueueAnswer(host::kAnswerNo);
  view->ppAddPopSelect("importsnyjfgz");
  EXPECT_EQ(LastBox(), "点击后月缴费工资都将修改成上年月缴费工资，请确认是否继续操作？");
  EXPECT_EQ(ServiceCalls("ApplyLastYearWages"), 0u);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->ppAddPopSelect("importsnyjfgz");
  EXPECT_EQ(LastBox(), "导入成功。");
  // The last-year column occupies column 5, so this year's wage is column 6. Row 2 had no wage
  // before and now shows last year's 4800.
  EXPECT_EQ(GridOf(TfrmJfgz_Nd_Zjnb::Grid::A).Cells(6, 2), "4,800.00");

  const std::string errors = services.folder.Path() + "/错误.xlsx";
  // The temporary stream is destroyed at the end of the statement, so the file is written and
  // closed before the import names it.
  std::ofstream(errors) << "x";
  Service().Script().Load(json{{"ImportFile", {{"out", {{"errorFile", errors}, {"read", 3}, {"imported", 2}}}}}},
                          "IJfgz_Nd_Zjnb_ServiceIntf", {});
  ChooseFile("导入.xlsx");
  view->ppAddPopSelect("import");
  EXPECT_EQ(LastBox(), "共 3 条数据，成功导入 2 条数据。\r\n可打开 " + errors + " ，查询导入错误信息。");
  const json importArguments = Journal().CallsOf("IJfgz_Nd_Zjnb_ServiceIntf.ImportFile").back().arguments;
  // The type code is empty for a unit that is no public institution, and the 0 agrees with
  // TemplateMode() while a last-year column is shown.
  EXPECT_EQ(importArguments[0], "");
  EXPECT_EQ(importArguments[1], 0);
  Service().Script().Load(rtl::ParseJson(R"({"ImportFile": {"result": false, "error": "模板不正确"},
                                          "ApplyLastYearWages": {"result": false, "error": "无上年工资"}})"),
                          "IJfgz_Nd_Zjnb_ServiceIntf", {});
  view->ppAddPopSelect("import");
  EXPECT_EQ(LastBox(), "导入失败：模板不正确");
  // The question still comes first; only after Yes does the scripted failure of the service show.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->ppAddPopSelect("importsnyjfgz");
  EXPECT_EQ(LastBox(), "导入失败：无上年工资");
}

// Exports to a real workbook and reads it back with openpyxl, then goes through the ways an export
// can fail: nothing ticked, a name already taken, an error of the service, and rows that may not
// be exported.
TEST_F(JfgzNdZjnbViewTest, TheExportIsReadBackAndNeverReplacesAFile) {
  SetPublicInstitution(true);
  UseSettings(rtl::ParseJson(R"({"snyjfgz_sb_visible": "1"})"));
  Open();
  view->ppExportPopSelect("select_item");
  EXPECT_EQ(LastBox(), "导出失败：请先选择要导出的数据。");

  const std::string file = ChooseFile("老员工.xlsx");
  view->ppExportPopSelect("all_item");
  EXPECT_EQ(LastBox(), "导出成功。");
  const json rows = testing::ReadSheetWithOpenpyxl(file, services.folder.Path() + "/zjnb.json");
  ASSERT_EQ(rows.size(), 4u);  // the header and three rows: 孙七's disability row is left out
  // The sheet carries both last-year columns although only the social switch is on and the grid
  // hides the medical one. The template mode, not the visible columns, decides the layout.
  EXPECT_EQ(rows[0], rtl::ParseJson(R"(["姓名", "证件类型", "证件号码", "上年月缴费工资（社保）", "上年月缴费工资（医保）",
                                     "月缴费工资（社保）", "月缴费工资（医保）", "生效年月起", "生效年月止"])"));
  // Wages arrive as numbers, not as formatted text such as "5,800.00", while the identity number
  // stays text and the document type is written as its code.
  EXPECT_EQ(rows[1], rtl::ParseJson(R"(["郑三", "201", "330102198503033333", 5800, 5700, 6000, 6000, "2026-01", "2026-06"])"));
  EXPECT_EQ(rows[3][0], "王四");
  EXPECT_EQ(Journal().CallsOf("IJfgz_Nd_Zjnb_ServiceIntf.GetTemplatePath").back().arguments, rtl::ParseJson(R"(["1", 0])"));
  // Mode 0600: the sheet holds identity numbers and wages, so group and others get no access.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Changes the content first, so that the comparison below can tell an untouched file from one
  // exported again.
  std::ofstream(file, std::ios::trunc) << "kept";
  view->ppExportPopSelect("all_item");
  EXPECT_EQ(LastBox(), "导出失败：[" + file + "]已经存在，请选择其他文件名");
  std::ifstream kept(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");

  ChooseFile("老员工2.xlsx");
  Service().Script().Load(rtl::ParseJson(R"({"ExportRows": {"result": false, "error": "disk"}})"),
                          "IJfgz_Nd_Zjnb_ServiceIntf", {});
  // The name is new, so the check for an existing file passes and the service's failure is
  // reached. Its text "disk" is not passed on; the box ends after the colon.
  view->ppExportPopSelect("all_item");
  EXPECT_EQ(LastBox(), "导出失败：");

  // Only a disability row left.
  Service().Load(rtl::ParseJson(R"({"rows": [{"type": "1", "personKey": "D1", "name": "孙七", "idNumber": "7",
                                            "disabilityMark": 1}]})"),
                 "wageServices.existingAnnual");
  // The view works on the rows of its last search, so the new rows have to be fetched before
  // exporting.
  driver.Click(*view->btnSearch);
  view->ppExportPopSelect("all_item");
  EXPECT_EQ(LastBox(), "导出失败：伤残津贴人员数据不能导出。");
}

// The stamp may be stored only after the whole start has succeeded; otherwise a later start could
// take a failed preparation for a finished one. Each case fails one stage: the regional settings,
// the insurance information or the service's own preparation.
TEST_F(JfgzNdZjnbViewTest, APreparedStartStoresTheStampAndAFailedOneClosesTheView) {
  services.host.sysParams->SetValue("zg_last_gxsj", "20261201");
  services.host.sysParams->SetValue("gz_last_gxsj", "20261210");
  const std::string stampKey = std::string(kJfgzNdZjnbStampPrefix) + company->GetZgswjg();
  struct Case {
    const char* settings;
    const char* preparation;
    const char* service;
    std::string box;
  };
  // Only the insurance stage puts its own words before the reason; the other two show the reason
  // as it came.
  const Case cases[] = {
      {R"({"Load": {"result": false, "error": "未获取到地区配置"}})", "{}", "{}", "未获取到地区配置"},
      {"{}", R"({"result": false, "error": "网络异常"})", "{}", "参保信息预处理失败：网络异常"},
      {"{}", "{}", R"({"Prepare": {"result": false, "error": "准备失败"}})", "准备失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    host::JournalRegistry<host::ScriptedRegionalSettings>::Of(Journal())->Script().Load(rtl::ParseJson(c.settings),
                                                                                         "IXjSyspzxxIntf", {});
    services.host.components.contributionInfo->Script().Load(json{{"PrepareInsuranceInfo", rtl::ParseJson(c.preparation)}},
                                                             "contributionInfoService", {});
    Service().Script().Load(rtl::ParseJson(c.service), "IJfgz_Nd_Zjnb_ServiceIntf", {});
    Open();
    EXPECT_EQ(LastBox(), c.box);
    // The view has closed itself, but the object lives until Close below, so it can still be
    // asked.
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(ServiceCalls("QueryRows"), 0u);
    std::string stored;
    services.host.sysParams->GetValue(stampKey, stored);
    EXPECT_EQ(stored, "");
    Close();
    // Entries without a result put both operations back to success, so that the next case fails at
    // its own stage only. The insurance script needs no reset here, since each pass loads its own
    // entry.
    host::JournalRegistry<host::ScriptedRegionalSettings>::Of(Journal())->Script().Load(rtl::ParseJson(R"({"Load": {}})"),
                                                                                         "IXjSyspzxxIntf", {});
    Service().Script().Load(rtl::ParseJson(R"({"Prepare": {}})"), "IJfgz_Nd_Zjnb_ServiceIntf", {});
  }
  services.host.components.contributionInfo->Script().Load(rtl::ParseJson(R"({"PrepareInsuranceInfo": {}})"),
                                                           "contributionInfoService", {});
  Open();
  std::string stored;
  services.host.sysParams->GetValue(stampKey, stored);
  // Both data stamps joined by an underscore, first the one of zg_last_gxsj, then gz_last_gxsj. A
  // change of either gives a different stamp.
  EXPECT_EQ(stored, "20261201_20261210");
  EXPECT_EQ(Journal().CallsOf("IJfgz_Nd_Zjnb_ServiceIntf.Prepare").back().arguments[0], "");
}

}  // namespace
}  // namespace velquor
