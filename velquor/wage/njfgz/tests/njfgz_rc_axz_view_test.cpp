// The new-hire by-type wage view over the wage service stand-in: the page of persons with a column pair
// per insurance type, two or four rows a person, wage, month and fee edits handed to the service, the
// submission, the switch to the by-person view and the persons picked in the search boxes.

#include <gtest/gtest.h>

#include "controls/intelligent_search_ex.h"

#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/tests/new_hire_type_wage_view_world.h"
#include "velquor/wage/tests/wage_search_suggestions.h"

namespace velquor {
namespace {

using nlohmann::json;
using testing::NjfgzRcAxzViewTest;
using testing::SuggestionsOf;

// P1 takes rows 1-2, P2 rows 3-4, P3 rows 5-6; type k has columns 6 + 2k and 7 + 2k.
constexpr int kP2 = 3;

TEST_F(NjfgzRcAxzViewTest, EachTypeHasAMergedColumnPairAndTypesNotInsuredShowDashes) {
  Open();
  grid::TAdvStringGrid& grid = Grid();
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  EXPECT_EQ(grid.ColCount(), 12);
  EXPECT_EQ(grid.RowCount(), 7);
  EXPECT_EQ(grid.Cells(5, 0), "工资信息");
  EXPECT_FALSE(grid.Cells(6, 0).empty());
  EXPECT_NE(grid.Cells(6, 0), grid.Cells(8, 0));
  EXPECT_EQ(grid.CellSpan(8, 0).X, 2);
  // P1's wage in every type, merged over the pair; its months in two cells.
  EXPECT_EQ(grid.Cells(1, 1), "张三");
  EXPECT_EQ(grid.CellSpan(1, 1).Y, 2);
  EXPECT_EQ(grid.Cells(5, 1), "缴费工资");
  EXPECT_EQ(grid.Cells(5, 2), "生效年月起止");
  EXPECT_EQ(grid.Cells(6, 1), "6,000.00");
  EXPECT_EQ(grid.CellSpan(6, 1).X, 2);
  EXPECT_EQ(grid.Cells(6, 2), "2026-12");
  EXPECT_EQ(grid.Cells(7, 2), "");
  // P2 is not insured in the second type: every cell of it shows "--" and none is editable.
  EXPECT_EQ(grid.Cells(6, kP2), "");
  for (auto [col, row] : {std::pair{8, kP2}, {8, kP2 + 1}, {9, kP2 + 1}}) {
    EXPECT_EQ(grid.Cells(col, row), "--") << col << "," << row;
    EXPECT_FALSE(grid.CanEditCell(col, row)) << col << "," << row;
  }
  EXPECT_TRUE(grid.CanEditCell(10, kP2));
  EXPECT_FALSE(grid.CanEditCell(5, kP2));
  EXPECT_FALSE(grid.CanEditCell(0, kP2 + 1));  // the check box is on the person's first row only
  // Centred: the title row and the check boxes; every other cell, the type columns too, left-aligned.
  for (int col = 0; col < grid.ColCount(); ++col) {
    for (int row : {0, 1, 2}) {
      grid::TAlignment horizontal = vcl::taRightJustify;
      grid::TVAlignment vertical = grid::vtaTop;
      grid.OnGetAlignment(&grid, row, col, horizontal, vertical);
      EXPECT_EQ(horizontal, row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify) << col << "," << row;
      EXPECT_EQ(vertical, grid::vtaCenter);
    }
  }
  // The frame of an editable type cell lies 2 pixels inside the cell (P1's empty month-to).
  const vcl::Surface picture = vcl::RenderToSurface(*view);
  const vcl::TRect cell = grid.CellRect(7, 2);
  const vcl::TPoint left = view->ScreenToClient(grid.ClientToScreen({cell.Left, (cell.Top + cell.Bottom) / 2}));
  EXPECT_EQ(picture.Pixel(left.X + 2, left.Y), 13420228);
  EXPECT_EQ(picture.Pixel(left.X + 3, left.Y), vcl::clWhite);
  EXPECT_FALSE(view->btnSubmit->Enabled());
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_rc_axz.png");
}

TEST_F(NjfgzRcAxzViewTest, FeeAmountsGiveFourRowsAPersonAndAChoiceIsStored) {
  Store().Load(rtl::ParseJson(R"({"showsFeeAmounts": true,
      "feeChoices": {"110": [{"key": "A", "first": "1,480.00", "second": "按基数"},
                             {"key": "B", "first": "600.00", "second": "按工资"}]}})"),
               "wageServices");
  Store().Load(rtl::ParseJson(testing::kNewHireTypeWageScenario), "wageServices");
  Open();
  grid::TAdvStringGrid& grid = Grid();
  EXPECT_EQ(grid.RowCount(), 3 * 4 + 1);
  EXPECT_EQ(grid.Cells(5, 3), "费额（单位缴纳）");
  EXPECT_EQ(grid.Cells(5, 4), "费额（个人缴纳）");
  EXPECT_EQ(grid.Cells(6, 3), "");    // choices, none picked
  EXPECT_EQ(grid.Cells(10, 3), "--");  // no choices in 310
  EXPECT_TRUE(grid.CanEditCell(6, 3));
  EXPECT_FALSE(grid.CanEditCell(10, 3));
  // The pick is stored at once: Escape then leaves the editing without undoing it, Enter stores no more.
  ASSERT_TRUE(grid.EditCell(6, 4));
  ASSERT_NE(grid.ShownCellEditorControl(), nullptr);
  driver.Pick(*grid.ShownCellEditorControl(), "600.00|按工资");
  grid.CancelInplaceEdit();
  EXPECT_EQ(grid.Cells(6, 4), "600.00|按工资");
  EXPECT_EQ(Staged()[0].entries[0].personalFee.selected, "B");
  EXPECT_EQ(Staged()[0].entries[0].unitFee.selected, "");
  EXPECT_EQ(Calls("UpdateStagedTypeRow"), 1u);
  ASSERT_TRUE(grid.EditCell(6, 3));
  driver.Pick(*grid.ShownCellEditorControl(), "1,480.00|按基数");
  EXPECT_TRUE(grid.HideInplaceEdit());
  EXPECT_EQ(grid.Cells(6, 3), "1,480.00|按基数");
  EXPECT_EQ(Staged()[0].entries[0].unitFee.selected, "A");
  EXPECT_EQ(Calls("UpdateStagedTypeRow"), 2u);
}

TEST_F(NjfgzRcAxzViewTest, AWageIsKeptOnlyWhenTheServiceAcceptsIt) {
  Open();
  driver.EditCell(*view, "gridWage", 6, kP2, "12,345.6");
  EXPECT_EQ(Grid().Cells(6, kP2), "12,345.60");
  EXPECT_EQ(Staged()[1].entries[0].wage, 12345.6);
  EXPECT_EQ(Staged()[1].entries[2].wage, -1);  // the other type keeps its own wage

  driver.EditCell(*view, "gridWage", 6, kP2, "0");
  EXPECT_EQ(LastBox(), "新缴费工资须大于0");
  EXPECT_EQ(Grid().Cells(6, kP2), "12,345.60");
  EXPECT_EQ(Staged()[1].entries[0].wage, 12345.6);

  driver.EditCell(*view, "gridWage", 6, kP2, "99999999999999999");  // beyond the currency range
  EXPECT_EQ(Grid().Cells(6, kP2), "");
  EXPECT_EQ(Staged()[1].entries[0].wage, -1);
}

TEST_F(NjfgzRcAxzViewTest, AMonthPassesTheChecksAndTheServiceRecomputesTheEntry) {
  Open();
  syspzxx->xtcs["ENABLE_YDWNGZ"] = "N";
  EXPECT_FALSE(PickMonth(10, kP2 + 1, 2025, 11));
  EXPECT_EQ(LastBox(), "客户端不支持申报往年工资，若需要申报往年工资，请前往大厅进行申报");
  EXPECT_EQ(Staged()[1].entries[2].monthFrom, "2026-12");

  syspzxx->xtcs.erase("ENABLE_YDWNGZ");
  services.host.components.journal->Clear();
  EXPECT_TRUE(PickMonth(11, kP2 + 1, 2027, 6));
  EXPECT_EQ(Grid().Cells(11, kP2 + 1), "2027-06");
  EXPECT_EQ(Staged()[1].entries[2].monthTo, "2027-06");
  EXPECT_EQ(Staged()[1].entries[0].monthTo, "");
  const auto calls = services.host.components.journal->CallsOf("Injfgz_rc_axzIntf.CheckPersonEffectiveMonth");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments, rtl::ParseJson(R"(["2027-06", "P2", "310"])"));
  const std::vector<std::string> expected = {"CheckPersonEffectiveMonth", "GetCurrentTypePerson", "PrepareTypeEntry",
                                             "UpdateTypeEntry",          "RecalcTypeEntry",      "ApplyTypeCellChange",
                                             "UpdateStagedTypeRow"};
  EXPECT_EQ(Operations(), expected);
}

TEST_F(NjfgzRcAxzViewTest, TheAddEmptyParameterStagesPersonsWithoutAWageBeforeTheFirstQuery) {
  Open("addnulljfgz=1");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");  // P4 joins; P5 has a former wage
  const std::vector<std::string> operations = Operations();
  auto added = std::find(operations.begin(), operations.end(), "AddEmptyWageTypePersons");
  auto queried = std::find(operations.begin(), operations.end(), "QueryStagedTypeRows");
  EXPECT_TRUE(added < queried);
  EXPECT_EQ(Staged().back().person.personId, "P4");
}

TEST_F(NjfgzRcAxzViewTest, ASubmissionTakesTheTickedPersonsAndAPartialAcceptanceKeepsTheView) {
  Open();
  driver.EditCell(*view, "gridWage", 6, kP2, "5000");
  driver.ClickCell(*view, "gridWage", 0, 1);
  driver.ClickCell(*view, "gridWage", 0, kP2);
  EXPECT_TRUE(view->btnSubmit->Enabled());
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "本次共提交[2]条数据\r\n成功[1]条，请在“申报记录”模块获取申报结果\r\n失败[1]条，错误原因 \r\n"
                       "缴费工资低于当地缴费基数下限");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  ASSERT_FALSE(Store().Records().empty());
  const host::WageRecord& record = Store().Records().front();
  EXPECT_EQ(record.mode, 1);
  ASSERT_EQ(record.types.size(), 3u);  // P1's three insured types
  EXPECT_EQ(record.types[1].typeCode, "210");
  EXPECT_EQ(record.types[1].row.newWage, 6000);
}

TEST_F(NjfgzRcAxzViewTest, APersonWithoutAnyWageIsRefusedBeforeTheQuestion) {
  Open();
  driver.ClickCell(*view, "gridWage", 0, 5);  // P3, no wage in any type
  std::string refused;
  bool exportOffered = true;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& errors = dynamic_cast<TfrmNjfgz_cwjl&>(form);
    refused = errors.Grid().Cells(1, 1) + "：" + errors.Grid().Cells(0, 1);
    exportOffered = errors.btnExport->Visible();
    driver.Click(*errors.btnOk);
  });
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(refused, "王五：新缴费工资不能为空");
  EXPECT_TRUE(exportOffered);
  EXPECT_EQ(Calls("SubmitDeclaration"), 0u);
}

TEST_F(NjfgzRcAxzViewTest, SwitchingToThePersonViewClearsAndOpensItWithoutItsHints) {
  Open();
  Store().Load(rtl::ParseJson(R"({"declaresByPerson": false})"), "wageServices");
  view->rbAryMouseDown(nullptr);
  EXPECT_EQ(LastBox(), "该单位不支持按人员申报");
  EXPECT_TRUE(view->rbAxz->Checked());
  EXPECT_TRUE(services.host.platform->Requests().openedFunctions.empty());

  Store().Load(rtl::ParseJson(R"({"declaresByPerson": true})"), "wageServices");
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->rbAryMouseDown(nullptr);
  EXPECT_EQ(LastBox(), "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？");
  EXPECT_TRUE(Staged().empty());
  const auto opened = services.host.platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-03-01-01");
  std::string prev, noHint;
  common::GetIBaseFuncs()->GetParamValue(opened[0].second, "PrevFuncCode", prev);
  common::GetIBaseFuncs()->GetParamValue(opened[0].second, "nohint", noHint);
  EXPECT_EQ(prev, "NONFUNCTION001");
  EXPECT_EQ(noHint, "1");
}

TEST_F(NjfgzRcAxzViewTest, ANamePickIsTestedForANewHireAndAnIdNumberPickIsNot) {
  Open();
  EXPECT_EQ(SuggestionsOf(*view->edtXm, " 钱 "), std::vector<std::string>{"钱七"});
  EXPECT_EQ(SuggestionsOf(*view->edtZjhm, "678"), std::vector<std::string>{});
  struct Case {
    const char* box;
    const char* pick;
    bool kept;
    size_t tests;      // new-hire tests asked so far
    const char* shown;  // the message, "" for none
  };
  const Case cases[] = {
      {"edtXm", "钱七", false, 1, "该职工非新增人员，请使用年度缴费工资申报功能申报"},  // P5 has a former wage
      {"edtZjhm", "5678=110101199505055678", true, 1, ""},
      {"edtXm", "赵六", true, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    services.host.ui->ClearJournal();
    driver.Pick(*view, c.box, c.pick);
    EXPECT_EQ(view->PickedPerson() != nullptr, c.kept);
    EXPECT_EQ(Calls("FilterNewHires"), c.tests);
    EXPECT_EQ(LastBox(), c.shown);
  }
  EXPECT_EQ(view->edtZjhm->Text(), "110101199404044567");

  // "查询" stages the picked new hire, who is not staged yet, and shows only them.
  driver.Click(*view->btnSearchAdd);
  EXPECT_EQ(Calls("PreparePerson"), 1u);
  ASSERT_EQ(Staged().size(), 4u);
  EXPECT_EQ(Staged().back().person.personId, "P4");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(Grid().Cells(1, 1), "赵六");
}

}  // namespace
}  // namespace velquor
