// The first-month by-type wage view over the wage services' stand-in: one column per insurance type,
// grey types without a first-month wage, the start that empties the list, type wage cells, the refused
// persons' dialog, the switch to the by-person view, and its single-employee dialog.

#include <gtest/gtest.h>

#include <functional>

#include "controls/nuv_radio_button.h"
#include "host/scripted/scripted_first_month_type_wages.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/first_month/first_month_type_grid.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/njfgz/njfgz_dglr_syfqe_axz_dialog.h"
#include "velquor/wage/njfgz/njfgz_syfqe_axz_view.h"
#include "velquor/wage/first_month/tests/first_month_wage_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;

// The journal's name for the by-type service, kept apart from the by-person one so that the calls
// of each can be counted alone.
constexpr char kByTypeComponent[] = "Injfgz_syfqe_axzIntf";
// Speaks of one insurance type of the person and is shown for a click on a grey cell. A person
// without any first-month wage gets a different text, checked in the test of the single-employee
// dialog.
constexpr char kNoTypeWage[] =
    "本功能适用首月非全额缴费工资调整，职工该险种还未申报首月缴费工资，请先至【年度缴费工资申报】功能模块申报该险种"
    "缴费工资，再通过本功能调整首月缴费工资";

// Rows cannot be staged before Open() here as in the by-person tests, because each start of this
// view clears the list. They are added through its dialog afterwards.
class NjfgzSyfqeAxzViewTest : public testing::FirstMonthViewTest<TfrmNjfgz_syfqe_axz> {
protected:
  NjfgzSyfqeAxzViewTest() : FirstMonthViewTest(kNjfgzSyfqeAxzMenuCode, false) {}
  grid::TAdvStringGrid& Grid() { return view->TypeGrid().Grid(); }
  // A staged person has one entry per insurance type, in column order: grid column 6 is
  // entries[0], column 7 is entries[1]. An entry's wage of -1 means none.
  std::vector<host::WageTypePerson>& Staged() { return Store().StagedTypes(host::kFirstMonthByType); }
  // Opens the view and stages the persons through the single-employee dialog, their new wages per type
  // code left empty.
  void OpenWith(std::initializer_list<const char*> names) {
    Open();
    for (const char* name : names) {
      AddSingle([&](TfrmNjfgzDglr_syfqe_axz& dialog) {
        driver.Pick(dialog, "edtXm", name);
        // The dialog saves without any new wage, so each type's wage starts at -1 and the tests
        // fill in the ones they need through the grid.
        driver.Click(*dialog.btnSave);
      });
    }
    // Drops the messages of the start and the picks, so that later checks see only what the test
    // itself causes.
    services.TakeMessages();
  }
  void AddSingle(const std::function<void(TfrmNjfgzDglr_syfqe_axz&)>& steps) {
    // Registered before the click that opens the dialog, since that click returns only when the
    // dialog has closed. Steps that did not save leave mrNone, and the dialog is then cancelled so
    // that the modal loop ends.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmNjfgzDglr_syfqe_axz&>(form);
      steps(dialog);
      if (dialog.ModalResult() == vcl::mrNone) dialog.btnCancelClick(nullptr);
    });
    driver.Click(*view->btnDglr);
  }
  // Asks the grid's colour handler directly instead of reading pixels. The handler takes the row
  // before the column, the reverse of this helper.
  vcl::TColor CellColor(int col, int row) {
    vcl::TBrush brush;
    vcl::TFont font;
    Grid().OnGetCellColor(nullptr, row, col, {}, brush, font);
    return brush.Color();
  }
};

// Vertically centred; horizontally centred in the title row and in a check-box column, left elsewhere.
void ExpectHouseAlignment(grid::TAdvStringGrid& grid, bool checkBoxColumn) {
  for (int col = 0; col < grid.ColCount(); ++col) {
    for (int row = 0; row < grid.RowCount(); ++row) {
      // The starting values, right and top, are never expected ones. A cell that the handler
      // forgets therefore fails instead of passing by luck.
      grid::TAlignment horizontal = vcl::taRightJustify;
      grid::TVAlignment vertical = grid::vtaTop;
      grid.OnGetAlignment(&grid, row, col, horizontal, vertical);
      const bool centred = row == 0 || (checkBoxColumn && col == 0);
      EXPECT_EQ(horizontal, centred ? vcl::taCenter : vcl::taLeftJustify) << col << "," << row;
      EXPECT_EQ(vertical, grid::vtaCenter) << col << "," << row;
    }
  }
}

// A type cell has three states: editable with a frame, grey for an insured type without a
// first-month wage, and "--" for a type the person is not insured in. 李四 has one of each, in
// columns 6, 7 and 8.
TEST_F(NjfgzSyfqeAxzViewTest, EachTypeHasAColumnAndTypesWithoutAFirstMonthWageAreGrey) {
  OpenWith({"张三", "李四"});
  // Columns 0 to 4 are the tick and the person's data, column 5 is the month, and columns 6 to 8
  // are the three types.
  ASSERT_EQ(Grid().ColCount(), 9);
  EXPECT_EQ(Grid().Cells(5, 0), "生效年月");
  for (int type = 0; type < 3; ++type) EXPECT_FALSE(Grid().Cells(6 + type, 0).empty());
  EXPECT_EQ(Grid().Cells(6, 0), CodeName(common::GetDictXzlx, "110"));
  EXPECT_EQ(Grid().Cells(8, 0), CodeName(common::GetDictXzlx, "310"));
  // 李四: 110 with a first-month wage, 210 insured without one, 310 not insured.
  EXPECT_EQ(Grid().Cells(1, 2), "李四");
  EXPECT_EQ(Grid().Cells(5, 2), "2026-12");
  EXPECT_EQ(Grid().Cells(8, 2), "--");
  EXPECT_EQ(CellColor(7, 2), kFirstMonthGreyColor);
  EXPECT_EQ(CellColor(6, 2), vcl::clWhite);
  // The uninsured cell is white like the editable one, so the colour alone does not tell whether a
  // cell can be edited. The two attempts below fail for the grey and the uninsured cell alike.
  EXPECT_EQ(CellColor(8, 2), vcl::clWhite);
  EXPECT_ANY_THROW(driver.EditCell(*view, "gridWage", 7, 2, "100"));
  EXPECT_ANY_THROW(driver.EditCell(*view, "gridWage", 8, 2, "100"));
  // The messages are emptied so that the single one counted below can only come from the click on
  // the grey cell. Reading the last box does not use it up.
  services.TakeMessages();
  driver.ClickCell(*view, "gridWage", 7, 2);
  EXPECT_EQ(LastBox(), kNoTypeWage);
  driver.ClickCell(*view, "gridWage", 6, 1);  // a white cell says nothing
  EXPECT_EQ(services.TakeMessages().size(), 1u);
  // The frame of an editable type cell lies 2 pixels inside the cell.
  const vcl::Surface picture = vcl::RenderToSurface(*view);
  // The cell's rectangle is in the grid's coordinates while the picture is of the whole view, so
  // the point goes through screen coordinates. Halfway down the left edge, only the upright line
  // of the frame is met.
  const vcl::TRect cell = Grid().CellRect(6, 2);
  const vcl::TPoint left = view->ScreenToClient(Grid().ClientToScreen({cell.Left, (cell.Top + cell.Bottom) / 2}));
  EXPECT_EQ(picture.Pixel(left.X + 2, left.Y), 13420228);
  // One pixel further in the cell is white again, so the frame is one pixel wide.
  EXPECT_EQ(picture.Pixel(left.X + 3, left.Y), vcl::clWhite);
  ExpectHouseAlignment(Grid(), true);  // the type columns too
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_syfqe_axz.png");
}

// The column picks the entry: a wage typed in column 7 goes to entries[1], and entries[0] keeps
// its -1. "4,100.5" is stored as 4100.5 and shown with two decimals.
TEST_F(NjfgzSyfqeAxzViewTest, TypeWagesGoToTheirEntryAndAnythingElseBecomesNone) {
  OpenWith({"张三"});
  driver.EditCell(*view, "gridWage", 7, 1, "4,100.5");
  EXPECT_EQ(Grid().Cells(7, 1), "4,100.50");
  ASSERT_EQ(Staged().size(), 1u);
  EXPECT_EQ(Staged()[0].entries[1].wage, 4100.5);
  EXPECT_EQ(Staged()[0].entries[0].wage, -1);
  // A text that is not an amount does not restore the earlier 4100.5; it clears the cell and sets
  // the entry to -1.
  driver.EditCell(*view, "gridWage", 7, 1, "abc");
  EXPECT_EQ(Grid().Cells(7, 1), "");
  EXPECT_EQ(Staged()[0].entries[1].wage, -1);
}

// Unlike the by-person view, this one starts without preparing the declaration and without a
// notice, but it does clear the staged rows each time.
TEST_F(NjfgzSyfqeAxzViewTest, EveryStartBeginsWithAnEmptyList) {
  OpenWith({"张三"});
  // Freeing the view skips the closing question, so the row stays in the store. The assertion
  // below makes sure of that, as an already empty list would prove nothing about the next start.
  view->Free();
  view = nullptr;
  ASSERT_EQ(Staged().size(), 1u);
  // Without this the clearing of the first start would be counted too, and the expected single
  // call would be two.
  services.host.components.journal->Clear();
  Open();
  EXPECT_EQ(Calls(kByTypeComponent).front(), "GetInsuranceTypeCodes");
  EXPECT_EQ(CallCount(kByTypeComponent, "ClearStagedRows"), 1u);
  EXPECT_EQ(CallCount(kByTypeComponent, "PrepareDeclaration"), 0u);
  EXPECT_TRUE(Staged().empty());
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  EXPECT_TRUE(services.TakeMessages().empty());
}

// By type, a failed check opens the error records in either case, even when the service lists no
// rows. The by-person view shows a message box for that second case.
TEST_F(NjfgzSyfqeAxzViewTest, AFailedCheckAlwaysOpensTheErrorRecordsEvenWithoutRows) {
  OpenWith({"张三", "赵六"});
  driver.EditCell(*view, "gridWage", 6, 1, "5200");  // not below the first-month wage
  driver.EditCell(*view, "gridWage", 6, 2, "3000");
  services.host.components.firstMonthTypeWages->Script().Load(
      rtl::ParseJson(R"({"CheckBeforeSubmit": [{}, {"result": false, "error": "核验服务暂不可用"}]})"), "wage", {});
  std::vector<std::string> hints;
  std::vector<int> rows;
  auto capture = [&](vcl::TCustomForm& form) {
    auto& errors = dynamic_cast<TfrmNjfgz_cwjl&>(form);
    hints.push_back(errors.lblHint->Caption());
    int listed = 0;
    // An empty error list still has a blank row 1, so rows are counted by whether a name is filled
    // in, not by RowCount.
    for (int row = 1; row < errors.Grid().RowCount(); ++row) listed += errors.Grid().Cells(1, row).empty() ? 0 : 1;
    rows.push_back(listed);
    driver.Click(*errors.btnOk);
  };
  // Each registration serves one dialog, so the handler is set again for the second attempt. The
  // reload comes before the ticking because it unticks the rows, so both attempts start alike.
  for (int attempt = 0; attempt < 2; ++attempt) {
    view->LoadStagedPage();
    TickRows({0});
    driver.OnNextModal(capture);
    driver.Click(*view->btnSubmit);
  }
  EXPECT_EQ(hints, (std::vector<std::string>{"本次共勾选2条，其中1条数据有误，请修改后重新申报。",
                                             "本次共勾选2条，其中0条数据有误，请修改后重新申报。"}));
  EXPECT_EQ(rows, (std::vector<int>{1, 0}));
  EXPECT_EQ(CallCount(kByTypeComponent, "SubmitDeclaration"), 0u);

  services.host.components.firstMonthTypeWages->Script().Load(rtl::ParseJson(R"({"CheckBeforeSubmit": {}})"), "wage", {});
  driver.EditCell(*view, "gridWage", 6, 1, "2600");
  view->LoadStagedPage();
  TickRows({0});
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "缴费工资提交成功，工资申报结果请稍后前往【缴费工资申报记录】功能中查看。");
  EXPECT_TRUE(Staged().empty());
  EXPECT_EQ(Store().Records().front().mode, 1);
}

// The switch gives up the staged rows, so it asks first. After No everything stays, the radio
// button included; after Yes the list is cleared before the other view opens.
TEST_F(NjfgzSyfqeAxzViewTest, SwitchingToTheByPersonViewAsksClearsAndSkipsItsStartChecks) {
  OpenWith({"张三"});
  services.host.ui->QueueAnswer(host::kAnswerNo);
  // The radio button's mouse handler is called directly; it is the place where the question is
  // asked and the switch can still be refused.
  view->rbAryMouseDown(view->rbAry);
  EXPECT_EQ(LastBox(), "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？");
  EXPECT_TRUE(view->rbAxz->Checked());
  EXPECT_EQ(Staged().size(), 1u);
  EXPECT_TRUE(Opened().empty());

  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->rbAryMouseDown(view->rbAry);
  EXPECT_TRUE(Staged().empty());
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-01-12");
  std::string prev, noHint;
  // The parameters are read by name, so their order in the text does not matter. "nohint" makes
  // the by-person view skip its notice, its mode check and its clearing.
  common::GetIBaseFuncs()->GetParamValue(Opened()[0].second, "PrevFuncCode", prev);
  common::GetIBaseFuncs()->GetParamValue(Opened()[0].second, "nohint", noHint);
  EXPECT_EQ(prev, "NONFUNCTION001");
  EXPECT_EQ(noHint, "1");
}

// The dialog lists the person's insured types as rows, with the new wage in column 1 and the month
// in column 2. Only types with a first-month wage can be given a new one.
TEST_F(NjfgzSyfqeAxzViewTest, TheSingleDialogListsInsuredTypesAndRefusesPersonsWithoutAFirstMonthWage) {
  Open();
  AddSingle([&](TfrmNjfgzDglr_syfqe_axz& dialog) {
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(LastBox(), "信息填写不完整");
    driver.Pick(dialog, "edtXm", "王五");
    EXPECT_EQ(LastBox(), "本功能适用首月非全额缴费工资调整，该职工还未申报首月缴费工资，请先至【年度缴费工资申报】"
                         "功能模块申报该职工缴费工资，再通过本功能调整首月缴费工资");
    EXPECT_FALSE(dialog.HasPickedPerson());
    EXPECT_FALSE(dialog.btnSave->Enabled());

    driver.Pick(dialog, "edtXm", "李四");
    // 李四 is insured in two of the three types. The third, shown as "--" in the view, gets no row
    // here at all.
    ASSERT_EQ(dialog.Grid().RowCount(), 3);  // the title and the two insured types
    EXPECT_EQ(dialog.Grid().Cells(2, 1), "2026-12");
    // Row 2 is the type without a first-month wage, so it is listed but cannot be edited.
    EXPECT_ANY_THROW(driver.EditCell(dialog, "gridList", 1, 2, "100"));
    driver.EditCell(dialog, "gridList", 1, 1, "3000");
    EXPECT_EQ(dialog.Grid().Cells(1, 1), "3,000.00");
    ExpectHouseAlignment(dialog.Grid(), false);  // the new wages too
    // One wage is enough to save. The type left without one is staged with -1.
    driver.Click(*dialog.btnSave);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
  });
  ASSERT_EQ(Staged().size(), 1u);
  EXPECT_EQ(Staged()[0].entries[0].wage, 3000);
  EXPECT_EQ(Staged()[0].entries[1].wage, -1);
}

}  // namespace
}  // namespace velquor
