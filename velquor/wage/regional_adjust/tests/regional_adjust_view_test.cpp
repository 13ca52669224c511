// The regional wage adjustment view over its service's stand-in: the person types of a public
// institution and the wage mode they bring, the only-increase rule of a typed wage, the checks before a
// submission, the data stamp of the start, the picker, the import and the export.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/ui_service_intf.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/wage/regional_adjust/jfgz_nd_3300_ryxq_dialog.h"
#include "velquor/wage/regional_adjust/regional_adjust_grid.h"
#include "velquor/wage/regional_adjust/tests/regional_adjust_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;

// Drives the view through its controls and reads results from the grid, the labels, the last
// message box and the service's journal. The world's constructor has loaded the scenario before a
// test body runs, so a test changes the data or scripts a failure first and then calls Open.
class RegionalAdjustViewTest : public ::testing::Test, public testing::RegionalAdjustWorld {
protected:
  grid::TAdvStringGrid& Grid() { return view->Grid().Grid(); }
  void ChooseType(const std::string& type) { driver.Pick(*view, "cbxCbrylx", type); }
  void TickRegionalRows(std::initializer_list<int> rows) {
    for (int row : rows) driver.ClickCell(*view, "gridAdjust", 0, row);
  }
  // Columns 5 to 10 are three pairs of former and new wage: single, social, medical. A width of 0
  // means the pair is hidden in the current wage mode.
  std::vector<int> ModeWidths() {
    std::vector<int> widths;
    for (int col = 5; col <= 10; ++col) widths.push_back(Grid().ColWidths(col));
    return widths;
  }
  // False for an unticked box as well as for a cell without one; HasCheckBox tells the two apart.
  bool Ticked(int row) {
    bool state = false;
    return Grid().GetCheckBoxState(0, row, state) && state;
  }
  // Runs the start of the open view once more.
  void Restart() {
    // The modal handler has to be in place before the start runs, because the start opens a dialog
    // that would otherwise have no answer. The timer's handler is called directly, so no waiting
    // is needed.
    driver.OnNextModal([](vcl::TCustomForm&) {});
    view->tmrInitTimer(view);
    vcl::Application->ProcessMessages();
  }
  // A copy of the exported workbook with the cells set by openpyxl (python statements on the sheet s).
  void EditedExport(const std::string& exported, const std::string& name, const std::string& assignments) {
    // The script sits inside double quotes for the shell, so the assignments must use single
    // quotes for their Python strings. The result goes to a new file and the exported workbook
    // stays as it was, ready for another edit.
    const std::string script = "import openpyxl,sys; b=openpyxl.load_workbook(sys.argv[1]); s=b.active; " +
                               assignments + "; b.save(sys.argv[2])";
    const std::string command =
        "/usr/bin/python3 -c \"" + script + "\" '" + exported + "' '" + services.folder.Path() + "/" + name + "'";
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // Answers the questions of a submission in turn.
  void Answer(std::initializer_list<int32_t> answers) {
    for (int32_t answer : answers) services.host.ui->QueueAnswer(answer);
  }
};

// The choice of person type decides the wage mode, the visible wage columns, the totals panel and
// the rows. The three types are walked through in one open view, so the test also covers switching
// from split wages to a single one and back.
TEST_F(RegionalAdjustViewTest, APublicInstitutionChoosesAmongItsPersonTypesAndEachBringsItsWageMode) {
  Open();
  ASSERT_TRUE(view->cbxCbrylx->Visible());
  EXPECT_TRUE(view->pnlHint->Visible());
  EXPECT_EQ(view->cbxCbrylx->Items().Count(), 3);
  EXPECT_EQ(view->cbxCbrylx->Items()[0], "机关事业单位在编人员");
  EXPECT_EQ(view->cbxCbrylx->Items()[2], "机关事业单位退休人员");
  // Establishment staff first: their social and medical wages, the second period without a medical one.
  EXPECT_EQ(view->WageMode(), 1);
  EXPECT_EQ(ModeWidths(), (std::vector<int>{0, 0, 125, 125, 140, 140}));
  EXPECT_TRUE(view->pnlzeaxz->Visible());
  EXPECT_FALSE(view->pnlzeary->Visible());
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  // Records are counted by row and people by person key: the two periods of E1 give 2 records but
  // 1 person.
  EXPECT_EQ(view->lblZgzrs->Caption(), "1人");
  EXPECT_EQ(Grid().Cells(2, 1), "周一");
  EXPECT_EQ(Grid().Cells(3, 1), "居民身份证");
  EXPECT_EQ(Grid().Cells(7, 1), "5000.00");
  EXPECT_EQ(Grid().Cells(10, 2), "");  // not adjustable
  // The reason for an empty, locked cell is carried by its hint, since the cell text alone looks
  // the same as a wage not typed yet.
  EXPECT_EQ(Grid().CellHint(10, 2), "该险种没有申报本年工资，无法调整。");
  EXPECT_EQ(Grid().Cells(11, 2), "2026-07");
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_regional_establishment.png");

  ChooseType("机关事业单位非在编人员");
  EXPECT_EQ(view->WageMode(), 0);
  // Mode 0 widens the single-wage pair and shrinks the four split columns to 0.
  EXPECT_EQ(ModeWidths(), (std::vector<int>{220, 220, 0, 0, 0, 0}));
  EXPECT_TRUE(view->pnlzeary->Visible());
  EXPECT_EQ(Grid().Cells(2, 1), "吴二");
  EXPECT_EQ(Grid().Cells(5, 1), "4000.00");
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_regional_single.png");

  ChooseType("机关事业单位退休人员");
  EXPECT_EQ(view->WageMode(), 1);
  // The row still shows its former wage, and the hint explains why it takes no part in the
  // declaration.
  EXPECT_FALSE(Grid().HasCheckBox(0, 1));  // the allowance row is never ticked
  EXPECT_EQ(Grid().Cells(9, 1), "3500.00");
  EXPECT_EQ(Grid().CellHint(9, 1), "伤残津贴记录，无需税务申报工资。");
}

// The institution flag is set before Open because the start of the view reads it to choose the
// layout.
TEST_F(RegionalAdjustViewTest, AnotherUnitSeesOnlyNonEstablishmentStaffWithSingleWages) {
  Institution().Set(false);
  Open();
  EXPECT_FALSE(view->cbxCbrylx->Visible());
  EXPECT_FALSE(view->lblCbrylx->Visible());
  EXPECT_FALSE(view->pnlHint->Visible());
  // With the type label hidden, the search panel moves to the label's left edge, so no gap
  // remains.
  EXPECT_EQ(view->pnltjxx->Left(), view->lblCbrylx->Left());
  EXPECT_EQ(view->WageMode(), 0);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(Grid().Cells(2, 1), "吴二");
}

// Emptying two of the declared groups leaves a single person type. With nothing to choose, the
// combo box is hidden even though the unit is still a public institution.
TEST_F(RegionalAdjustViewTest, APublicInstitutionWithoutEstablishmentStaffOrRetireesStaysInSingleWageMode) {
  Adjust().Load(rtl::ParseJson(R"({"declared": {"establishment": {}, "retirees": {}}})"), "regionalAdjustment");
  Open();
  EXPECT_EQ(view->cbxCbrylx->Items().Count(), 1);
  EXPECT_FALSE(view->cbxCbrylx->Visible());
  EXPECT_EQ(view->WageMode(), 0);
  EXPECT_EQ(Grid().Cells(2, 1), "吴二");
}

// The fee flag stands only in the declared data of the scenario, not in its staged rows, so the
// refusals also depend on the declared state reaching the view.
TEST_F(RegionalAdjustViewTest, ADeclaredFeeOnlyLetsTheWageRiseButAClearedCellIsNeverRefused) {
  Open();
  // 周一's first period: the social fee is declared, the former social wage 5000.00. 0 is no amount, so
  // it is below the former wage like any lower amount; only an empty cell clears the wage.
  const char* const kRefused = "该记录已社保费申报，月缴费工资（社保）（相比原缴费工资）只能调大不能调小。";
  // The order matters, because each case starts from the cell the one before left. After 6000 is
  // accepted, 4000 is refused and 6000.00 returns; after the cell is cleared, 0 is refused and the
  // cell returns to empty, unticked. The last case shows that a thousands separator is accepted.
  const std::tuple<const char*, const char*, bool, const char*, const char*> cases[] = {
      {"6000", "6000.00", true, "6000.00元", ""},
      {"4000", "6000.00", true, "6000.00元", kRefused},  // the previous amount comes back
      {"", "", false, "0.00元", ""},
      {"0", "", false, "0.00元", kRefused},
      {"5,500", "5500.00", true, "5500.00元", ""}};
  for (const auto& [typed, shown, ticked, total, box] : cases) {
    // Without clearing, a box from an earlier case would still be the last one, and the cases that
    // expect no box would fail.
    services.host.ui->ClearJournal();
    driver.EditCell(*view, "gridAdjust", kRegionalSocialColumn, 1, typed);
    EXPECT_EQ(Grid().Cells(kRegionalSocialColumn, 1), shown) << typed;
    EXPECT_EQ(Ticked(1), ticked) << typed;
    EXPECT_EQ(view->lblYJFGZZESB->Caption(), total) << typed;
    EXPECT_EQ(LastBox(), box) << typed;
  }
  // The last accepted amount is what remains staged: 5500 * 10000 = 55000000.
  EXPECT_EQ(Adjust().Staged()[0].Wage(host::RegionalWagePart::Social).newWage, 55000000);
  // The driver throws when it is told to edit a cell that takes no input, so the throw itself
  // proves the lock.
  EXPECT_ANY_THROW(driver.EditCell(*view, "gridAdjust", kRegionalMedicalColumn, 2, "1"));  // not adjustable
}

TEST_F(RegionalAdjustViewTest, WithoutADeclaredFeeAnyAmountIsTakenAnd0StoresNoAmountAndClearsTheTick) {
  Open();
  // The same employee and period as in the fee-declared case, but the medical wage has no declared
  // fee, so going from 5000.00 down to 4000 raises no objection.
  driver.EditCell(*view, "gridAdjust", kRegionalMedicalColumn, 1, "4000");  // below the former 5000.00
  EXPECT_EQ(Grid().Cells(kRegionalMedicalColumn, 1), "4000.00");
  EXPECT_TRUE(Ticked(1));
  EXPECT_EQ(view->lblYJFGZZEYB->Caption(), "4000.00元");
  driver.EditCell(*view, "gridAdjust", kRegionalMedicalColumn, 1, "0");
  EXPECT_EQ(Grid().Cells(kRegionalMedicalColumn, 1), "");
  EXPECT_FALSE(Ticked(1));
  EXPECT_EQ(view->lblYJFGZZEYB->Caption(), "0.00元");
  // 0 is not stored as a zero wage but as the marker for no amount, the same value a row has
  // before anything is typed.
  EXPECT_EQ(Adjust().Staged()[0].Wage(host::RegionalWagePart::Medical).newWage, host::kRegionalNoAmount);
  // The only tick went with the amount, and without a ticked row there is nothing to submit.
  EXPECT_FALSE(view->btnSubmit->Enabled());
}

// Guards the mapping from grid row to staged row: with one row per page, grid row 1 of page 2 is
// staged row 1 counted from 0. Using the grid row without the page offset would write to the first
// period instead.
TEST_F(RegionalAdjustViewTest, AnEditOnTheSecondPageReachesTheRowItShows) {
  Open();
  view->FPageSize = 1;
  // The page count follows from the page size, so it is worked out anew before page 2 can be asked
  // for.
  view->CalcPageCount();
  view->GotoPage(2);
  // Numbering starts again at 1 on each page, so the number shown does not identify the staged
  // row; the start month in column 11 does.
  EXPECT_EQ(Grid().Cells(1, 1), "1");
  EXPECT_EQ(Grid().Cells(11, 1), "2026-07");
  driver.EditCell(*view, "gridAdjust", kRegionalSocialColumn, 1, "5300");
  EXPECT_EQ(Adjust().Staged()[1].Wage(host::RegionalWagePart::Social).newWage, 53000000);
  EXPECT_EQ(Adjust().Staged()[0].Wage(host::RegionalWagePart::Social).newWage, host::kRegionalNoAmount);
}

// Typing a wage ticks only that row. E1's second period stays unticked, so the selection covers
// one of two periods and is turned away before the service is called.
TEST_F(RegionalAdjustViewTest, SubmittingOnePeriodOfAnEmployeeWithTwoIsRefused) {
  Open();
  driver.EditCell(*view, "gridAdjust", kRegionalSocialColumn, 1, "6000");
  ASSERT_TRUE(Ticked(1));
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "同一个员工有多段生效年月起止记录的，需要一起申报工资，请修改。");
  EXPECT_EQ(AdjustCalls("SubmitRows"), 0u);
}

TEST_F(RegionalAdjustViewTest, ARowWithBothSplitWagesEmptyStopsTheSubmission) {
  Open();
  // Row 2 gets a valid wage so that row 1 is the sole cause of the refusal. Submitting everything
  // includes both periods, which keeps the rule about incomplete periods from answering first.
  driver.EditCell(*view, "gridAdjust", kRegionalSocialColumn, 2, "5300");
  driver.EditCell(*view, "gridAdjust", kRegionalSocialColumn, 1, "0");  // 0: both wages of the row empty
  driver.Click(*view->btnSubmitAll);
  EXPECT_EQ(LastBox(), "您当前勾选的记录存在月缴费工资为空的数据，请确认。");
  EXPECT_EQ(AdjustCalls("SubmitRows"), 0u);
}

TEST_F(RegionalAdjustViewTest, WithoutAConfiguredThresholdTheLargeAmountQuestionUses39570) {
  Open();
  // One hundredth above the limit is enough to raise the question, while the second row at 5300
  // stays far below it.
  driver.EditCell(*view, "gridAdjust", kRegionalSocialColumn, 1, "39570.01");
  driver.EditCell(*view, "gridAdjust", kRegionalSocialColumn, 2, "5300");
  // Answering no to the large amount ends the submission, so the service gets no call and the rows
  // remain for the second attempt.
  Answer({host::kAnswerNo});
  driver.Click(*view->btnSubmitAll);
  EXPECT_EQ(LastBox(), "您单位本次申报的职工月缴费工资中，存在较大金额（39570.00元以上），请核对是否确为月缴费工资。");
  EXPECT_EQ(AdjustCalls("SubmitRows"), 0u);

  // Two answers are needed: one for the large amount and one for the confirmation that precedes a
  // submission without large amounts too.
  Answer({host::kAnswerYes, host::kAnswerYes});
  driver.Click(*view->btnSubmitAll);
  EXPECT_EQ(LastBox(), "提交成功，请稍后获取申报结果。为保证单位社保费能正常申报，请确保全部职工都已申报工资，"
                       "包含机关事业单位在编人员和非在编人员。");
  const auto calls = Journal().CallsOf("IJfgztz_Nd_3300_ServiceIntf.SubmitRows");
  ASSERT_EQ(calls.size(), 1u);
  // The keys go out one per row, not one per person, so E1 is named twice for its two periods.
  EXPECT_EQ(calls[0].arguments[0], rtl::ParseJson(R"(["E1", "E1"])"));
  EXPECT_EQ(calls[0].arguments[1], 1);  // the split mode
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");  // searched again
}

TEST_F(RegionalAdjustViewTest, SubmittingAllPassesTheAllowanceRowsByAndRefusesWhenOnlyTheyRemain) {
  Open();
  ChooseType("机关事业单位退休人员");
  // The retirees' list holds just the allowance row at this point; once it is passed over nothing
  // is left, which gives a message of its own instead of an empty submission.
  driver.Click(*view->btnSubmitAll);
  EXPECT_EQ(LastBox(), "请选择非伤残津贴人员数据，再提交申报。");

  // The scenario's staged rows are copied and one ordinary row for R1 is added, so the same person
  // now has a row to submit and a row to pass over.
  json staged = rtl::ParseJson(testing::kRegionalViewScenario)["staged"];
  staged.push_back(rtl::ParseJson(R"({"personKey": "R1", "name": "郑三", "idTypeCode": "201",
      "idNumber": "330102195503033333", "monthFrom": "2026-01", "monthTo": "2026-12", "retiree": true,
      "medical": {"part": "M3", "declared": "M3", "oldWage": 3600, "newWage": 3700, "adjustable": true}})"));
  Adjust().Load(json{{"staged", staged}}, "regionalAdjustment");
  driver.Click(*view->btnSearch);
  ASSERT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  // One answer suffices, because 3700 is below the large-amount limit and only the confirmation is
  // asked.
  Answer({host::kAnswerYes});
  driver.Click(*view->btnSubmitAll);
  EXPECT_EQ(LastBox(), "提交成功，请稍后获取申报结果。为保证单位社保费能正常申报，请确保全部职工都已申报工资，"
                       "包含机关事业单位在编人员和非在编人员。");
  const auto calls = Journal().CallsOf("IJfgztz_Nd_3300_ServiceIntf.SubmitRows");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments[0], rtl::ParseJson(R"(["R1"])"));  // the allowance row stays behind
  EXPECT_EQ(calls[0].arguments[1], 1);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
}

TEST_F(RegionalAdjustViewTest, TheStampIsStoredOnlyAfterTheDeclaredRowsWereStagedAgain) {
  // The key ends in the company's authority code, so each authority has a stamp of its own.
  const std::string stampKey = std::string(kRegionalStampPrefix) + company->GetZgswjg();
  services.host.sysParams->SetValue("zg_last_gxsj", "20261201");
  services.host.sysParams->SetValue("gz_last_gxsj", "20261210");
  // The failure is scripted before Open because the first start already tries to stage the
  // declared rows.
  Adjust().Script().Load(rtl::ParseJson(R"({"AddRows": {"result": false, "error": "busy"}})"), "regionalAdjustment", {});
  Open();
  std::string stored;
  services.host.sysParams->GetValue(stampKey, stored);
  EXPECT_EQ(stored, "");  // the adding failed: the view stays empty and nothing is stored
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");

  // An empty step answers success, so the next start can complete what the first could not.
  Adjust().Script().Load(rtl::ParseJson(R"({"AddRows": {}})"), "regionalAdjustment", {});
  Restart();
  services.host.sysParams->GetValue(stampKey, stored);
  // The stamp is the two update parameters joined by an underscore; a change in either makes it
  // differ.
  EXPECT_EQ(stored, "20261201_20261210");
  // One failed call and one successful call. The failed start stored no stamp, which is why the
  // second start tried again.
  EXPECT_EQ(AdjustCalls("AddRows"), 2u);

  Restart();  // the stamp is current: nothing is staged again
  EXPECT_EQ(AdjustCalls("AddRows"), 2u);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
}

TEST_F(RegionalAdjustViewTest, WithNothingStagedTheStampIsNotStored) {
  // Only the staged list is emptied; the declared data stays. The sync brings up to date what is
  // staged and does not add people nobody picked, so it has nothing to add and leaves the stamp
  // alone.
  Adjust().Load(rtl::ParseJson(R"({"staged": []})"), "regionalAdjustment");
  services.host.sysParams->SetValue("zg_last_gxsj", "20261201");
  Open();
  std::string stored;
  services.host.sysParams->GetValue(std::string(kRegionalStampPrefix) + company->GetZgswjg(), stored);
  EXPECT_EQ(stored, "");
  EXPECT_EQ(AdjustCalls("AddRows"), 0u);
}

TEST_F(RegionalAdjustViewTest, ThePickerOffersOnlyEmployeesNotStagedForTheTypeAndStagesTheChosen) {
  Open();
  std::vector<std::string> offered;
  // The handler runs inside the click on btnZGXQ below, while the picker is open, so it is
  // registered before that click and keeps the keys for the checks after it.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& picker = dynamic_cast<TfrmJfgz_Nd_3300_RYXQ&>(form);
    // The picker's list can arrive after the dialog is shown, so the checks wait for it instead of
    // reading at once.
    ASSERT_TRUE(driver.WaitUntil([&] { return !picker.OfferedKeys().empty(); }, 5000));
    offered = picker.OfferedKeys();
    EXPECT_EQ(picker.Grid().Cells(2, 1), "王四");
    EXPECT_EQ(picker.lblZgzrs->Caption(), "1人");
    vcl::RenderToPng(picker, M7_BIN_DIR "/wage_regional_picker.png");
    // Adding everybody asks for confirmation; the answer is queued first because the click does
    // not return until the question is answered.
    services.host.ui->QueueAnswer(host::kAnswerYes);
    driver.Click(*picker.btnAddAll);
  });
  driver.Click(*view->btnZGXQ);
  EXPECT_EQ(offered, std::vector<std::string>{"E2"});  // 周一 (E1) is staged already
  EXPECT_EQ(Journal().CallsOf("IJfgztz_Nd_3300_ServiceIntf.AddRows").back().arguments[0], rtl::ParseJson(R"(["E2"])"));
  // Two periods of E1 and one of E2 make 3 records for 2 people.
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  EXPECT_EQ(view->lblZgzrs->Caption(), "2人");
}

TEST_F(RegionalAdjustViewTest, TheImportTakesEveryLineOfTheFileOrNoneAndNamesTheErrorFile) {
  Open();  // establishment staff, social and medical wages
  const std::string exported = ChooseFile("调整.xlsx");
  view->ppExportPopSelect("all_item");
  ASSERT_EQ(LastBox(), "导出成功。");

  // Row 1 of the sheet is the heading, so F2 and G2 are the new social and medical wage of the
  // first period and F3 the social wage of the second.
  EditedExport(exported, "导入.xlsx", "s['F2']=6200; s['G2']=5100; s['F3']=5300");
  ChooseFile("导入.xlsx");
  driver.Click(*view->btnImport);
  EXPECT_EQ(LastBox(), "共 2 条数据，成功导入 2 条数据。");
  EXPECT_EQ(Grid().Cells(kRegionalSocialColumn, 1), "6200.00");
  EXPECT_EQ(Grid().Cells(kRegionalMedicalColumn, 1), "5100.00");
  EXPECT_EQ(Grid().Cells(kRegionalSocialColumn, 2), "5300.00");
  // The social total adds both periods: 6200 + 5300 = 11500.
  EXPECT_EQ(view->lblYJFGZZESB->Caption(), "11500.00元");

  // The first period's social fee is declared at 5000.00: 4000 is refused and holds the second line back.
  EditedExport(exported, "导入2.xlsx", "s['F2']=4000; s['F3']=5400");
  ChooseFile("导入2.xlsx");
  driver.Click(*view->btnImport);
  const std::string errors = services.folder.Path() + "/导入2_错误信息.xlsx";
  // The error file lies beside the imported one and takes its name with a suffix.
  EXPECT_EQ(LastBox(), "共 2 条数据，成功导入 0 条数据。\r\n可打开 " + errors + " ，查询导入错误信息。");
  EXPECT_EQ(Adjust().Staged()[0].Wage(host::RegionalWagePart::Social).newWage, 62000000);
  // The second line was valid on its own, yet 5400 is not taken: the amount from the first import
  // remains.
  EXPECT_EQ(Adjust().Staged()[1].Wage(host::RegionalWagePart::Social).newWage, 53000000);
  const json lines = testing::ReadSheetWithOpenpyxl(errors, services.folder.Path() + "/regional_errors.json");
  ASSERT_TRUE(lines.is_array());
  // The heading and the refused line; the valid line that was held back is not listed as an error.
  ASSERT_EQ(lines.size(), 2u);
  // The reason follows the nine exported columns, at index 9.
  EXPECT_EQ(lines[0][9], "错误原因");
  EXPECT_EQ(lines[1][5], "4000");
  EXPECT_EQ(lines[1][9], "该记录已社保费申报，月缴费工资（社保）（相比原缴费工资）只能调大不能调小。");
  // The error file holds personal data, so its owner alone may read and write it.
  EXPECT_EQ(std::filesystem::status(errors).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  Adjust().Script().Load(rtl::ParseJson(R"({"ImportRows": {"result": false, "error": "文件被占用"}})"), "regionalAdjustment",
                         {});
  // The workbook that imported well before is used again, so the failure can come only from the
  // scripted service.
  ChooseFile("导入.xlsx");
  driver.Click(*view->btnImport);
  EXPECT_EQ(LastBox(), "导入失败：文件被占用");
}

TEST_F(RegionalAdjustViewTest, TheExportIsReadBackAndNeverReplacesAFile) {
  Open();
  const std::string file = ChooseFile("调整.xlsx");
  view->ppExportPopSelect("all_item");
  EXPECT_EQ(LastBox(), "导出成功。");
  const json rows = testing::ReadSheetWithOpenpyxl(file, services.folder.Path() + "/regional_sheet.json");
  ASSERT_TRUE(rows.is_array());
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0][3], "（原）月缴费工资（社保）");
  EXPECT_EQ(rows[0][8], "生效年月止");
  EXPECT_EQ(rows[1][0], "周一");
  // Wages are written as numbers, so the comparison is with 5000 and not with formatted text.
  EXPECT_EQ(rows[1][3], 5000);
  EXPECT_EQ(rows[2][7], "2026-07");
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::others_all,
            std::filesystem::perms::none);

  // The temporary stream closes at the end of the statement, so the marker text is on disk before
  // the next export looks at the file.
  std::ofstream(file, std::ios::trunc) << "kept";
  view->ppExportPopSelect("all_item");
  EXPECT_EQ(LastBox(), "导出失败：[" + file + "]已经存在，请选择其他文件名");
  std::ifstream kept(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");

  // The existing file is still the chosen one, but the missing selection is reported, so the
  // selection is checked first.
  view->ppExportPopSelect("select_item");
  EXPECT_EQ(LastBox(), "导出失败：请先选择要导出的数据。");
  ChooseFile("调整2.xlsx");
  Adjust().Script().Load(rtl::ParseJson(R"({"ExportRows": {"result": false, "error": "disk"}})"), "regionalAdjustment", {});
  view->ppExportPopSelect("all_item");
  EXPECT_EQ(LastBox(), "导出失败：");
}

}  // namespace
}  // namespace velquor
