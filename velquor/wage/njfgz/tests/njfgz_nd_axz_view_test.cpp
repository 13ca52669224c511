// The annual by-type wage view over the wage service stand-in: one column per insurance type, one or three
// rows a person, the wage limits' question, batch modify outside the limits, submitting everything staged
// the switch to the by-person view and persons picked in the search boxes without a new-hire test.

#include <gtest/gtest.h>

#include "controls/intelligent_search_ex.h"

#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "controls/wide_string_list.h"
#include "rtl/json_parse.h"
#include "velquor/wage/njfgz/njfgz_dglr_nd_axz_form.h"
#include "velquor/wage/njfgz_pltj_nd_form.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/text_layout.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/wage/njfgz_plxg_dialog.h"
#include "velquor/wage/tests/annual_type_wage_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using testing::AnnualTypeWageViewTest;

constexpr char kLimitQuestion[] = "缴费工资不可低于 4000.00，不可超出 30000.00，请确认";

// Columns 0 to 4 belong to the person and 5 to 7 to the three types, which makes 8; the title row
// and three staged persons make 4 rows. Only type columns take edits, and only where the person is
// insured.
TEST_F(AnnualTypeWageViewTest, OneRowAPersonAndOneColumnAType) {
  Open();
  grid::TAdvStringGrid& grid = Grid();
  EXPECT_EQ(grid.ColCount(), 8);
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cells(4, 0), "分组");
  EXPECT_EQ(grid.Cells(1, 1), "张三");
  EXPECT_EQ(grid.Cells(5, 1), "6,000.00");
  EXPECT_EQ(grid.Cells(7, 1), "6,000.00");
  EXPECT_EQ(grid.ColWidths(5), 150);
  // P2 (row 2) is not insured in the second type.
  EXPECT_EQ(grid.Cells(6, 2), "--");
  // "--" marks a type the person is not insured in and closes the cell. An insured type without a
  // wage shows an empty cell instead and stays open for typing.
  EXPECT_FALSE(grid.CanEditCell(6, 2));
  EXPECT_TRUE(grid.CanEditCell(5, 2));
  EXPECT_FALSE(grid.CanEditCell(4, 2));
  // No row is ticked yet: submitting everything does not depend on ticks, while btnSubmit stays
  // off.
  EXPECT_TRUE(view->btnSubmitAll->Enabled());
  EXPECT_FALSE(view->btnSubmit->Enabled());
}

TEST_F(AnnualTypeWageViewTest, FeeAmountsGiveThreeRowsAPersonWithTheirCaptions) {
  // Comes before Open so that the grid is built with the fee rows. A caption column is put in at
  // 5, which moves the types from 5 to 7 up to 6 to 8.
  WithFeeAmounts();
  Open();
  grid::TAdvStringGrid& grid = Grid();
  EXPECT_EQ(grid.ColCount(), 9);
  // Person n, counted from 1, takes rows 3n-2 to 3n, in the order wage, unit fee, personal fee. P2
  // therefore has rows 4 to 6, and three persons with the title make 10 rows.
  EXPECT_EQ(grid.RowCount(), 3 * 3 + 1);
  EXPECT_EQ(grid.Cells(5, 0), "工资信息");
  EXPECT_EQ(grid.Cells(5, 4), "缴费工资");
  EXPECT_EQ(grid.Cells(5, 5), "费额（单位缴纳）");
  EXPECT_EQ(grid.Cells(5, 6), "费额（个人缴纳）");
  // The name cell in P2's first row stretches over all three of P2's rows.
  EXPECT_EQ(grid.CellSpan(1, 4).Y, 3);
  EXPECT_EQ(grid.Cells(6, 5), "");    // 110 offers a choice, none picked
  EXPECT_TRUE(grid.CanEditCell(6, 5));
  EXPECT_EQ(grid.Cells(8, 5), "--");  // 310 offers none
  EXPECT_FALSE(grid.CanEditCell(8, 5));
  // A type the person lacks is closed in all three rows, unlike 310 above, where the fee is closed
  // because the type has no choices.
  for (int row : {4, 5, 6}) {  // P2 in 210
    EXPECT_EQ(grid.Cells(7, row), "--") << row;
    EXPECT_FALSE(grid.CanEditCell(7, row)) << row;
  }
  EXPECT_FALSE(grid.CanEditCell(0, 5));  // the check box is on the person's first row only
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_nd_axz.png");
}

TEST_F(AnnualTypeWageViewTest, AFeeChoiceAndALaterWageEditAreBothShownAndStored) {
  WithFeeAmounts();
  Open();
  grid::TAdvStringGrid& grid = Grid();
  // P2's unit fee in 110 (rows 4-6 are P2's).
  ASSERT_TRUE(grid.EditCell(6, 5));
  std::string chosen = "480.00|按基数";
  ASSERT_TRUE(grid.WriteEditText(chosen));
  // Cancelling the editor does not take the choice back: it is still shown and staged afterwards.
  grid.CancelInplaceEdit();
  EXPECT_EQ(grid.Cells(6, 5), "480.00|按基数");
  // What is staged is the code of the choice, "A", not the text in the cell. Staged() counts from
  // 0, so P2 is at index 1, and entries[0] is the first type, 110.
  EXPECT_EQ(Staged()[1].entries[0].unitFee.selected, "A");

  // Row 4 is P2's wage row. The new wage must reach the stage without dropping the fee choice made
  // just before.
  driver.EditCell(*view, "gridWage", 6, 4, "8000");
  EXPECT_EQ(grid.Cells(6, 4), "8,000.00");
  EXPECT_EQ(grid.Cells(6, 5), "480.00|按基数");
  EXPECT_EQ(grid.Cells(6, 6), "");  // the personal share: a choice offered, none picked
  EXPECT_EQ(Staged()[1].entries[0].wage, 8000);
  EXPECT_EQ(Staged()[1].entries[0].unitFee.selected, "A");
}

TEST_F(AnnualTypeWageViewTest, AWageOutsideItsLimitsIsKeptOnlyWhenConfirmed) {
  Open();
  // The question comes up inside EditCell, so its answer has to be waiting already.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.EditCell(*view, "gridWage", 5, 2, "50000");
  EXPECT_EQ(LastBox(), kLimitQuestion);
  EXPECT_EQ(Grid().Cells(5, 2), "");
  // -1 stands for no wage. After a "no" the cell is empty and the stage holds no part of the typed
  // 50000.
  EXPECT_EQ(Staged()[1].entries[0].wage, -1);

  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.EditCell(*view, "gridWage", 5, 2, "50000");
  EXPECT_EQ(Grid().Cells(5, 2), "50,000.00");
  EXPECT_EQ(Staged()[1].entries[0].wage, 50000);

  // LastBox would still return the earlier question, so silence is shown by the box count staying
  // the same.
  const size_t boxes = services.host.ui->Journal().size();
  driver.EditCell(*view, "gridWage", 5, 2, "8000");  // inside: nothing asked
  EXPECT_EQ(services.host.ui->Journal().size(), boxes);
  EXPECT_EQ(Staged()[1].entries[0].wage, 8000);
}

TEST_F(AnnualTypeWageViewTest, WithoutLimitsNoQuestionIsAsked) {
  // With no limits loaded, the same 50000 that is questioned under 4000 to 30000 goes straight to
  // the stage. P1's staged row is untouched by this load.
  Store().Load(rtl::ParseJson(R"({"typeWageLimits": {}})"), "wageServices");
  Open();
  driver.EditCell(*view, "gridWage", 5, 1, "50000");
  EXPECT_TRUE(services.host.ui->Journal().empty());
  EXPECT_EQ(Staged()[0].entries[0].wage, 50000);
}

TEST_F(AnnualTypeWageViewTest, ABatchModificationOutsideTheLimitsIsStoredOnlyWhenConfirmed) {
  Open();
  driver.ClickCell(*view, "gridWage", 0, 1);
  // Runs one batch change to a fixed 50000: the dialog's steps and the answer to the later
  // question are both set up before the button handler runs, since it opens the dialog and asks
  // before it returns. Needs a ticked row.
  auto modify = [&](int answer) {
    driver.OnNextModal([this](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmNjfgz_plxg&>(form);
      driver.Pick(dialog, "cbbUpdateType", "按固定金额");
      dialog.edtJfgz->SetText("50000");
      driver.Click(*dialog.btnOk);
    });
    services.host.ui->QueueAnswer(answer);
    view->btnBatchUpdateClick(nullptr);
  };
  // The question stands before the save: after a "no" the service gets no save call, and both the
  // stage and the cell keep 6000.
  modify(host::kAnswerNo);
  EXPECT_EQ(LastBox(), "存在职工缴费工资超出缴费工资上下限范围，请确认是否继续修改？");
  EXPECT_EQ(Staged()[0].entries[0].wage, 6000);
  EXPECT_EQ(Calls("SaveBatchModifiedTypeRows"), 0u);
  EXPECT_EQ(Grid().Cells(5, 1), "6,000.00");

  driver.ClickCell(*view, "gridWage", 0, 1);
  modify(host::kAnswerYes);
  EXPECT_EQ(Staged()[0].entries[0].wage, 50000);
  EXPECT_EQ(Grid().Cells(5, 1), "50,000.00");
}

TEST_F(AnnualTypeWageViewTest, SubmitAllTakesEveryStagedPersonAndAFullAcceptanceOpensTheRecords) {
  // An empty stage is turned down with a message and without a service call; the button itself is
  // not disabled for it.
  Store().StagedTypes("nd_axz").clear();
  Open();
  view->btnSubmitAllClick(nullptr);
  EXPECT_EQ(LastBox(), "没有可以申报的数据");
  EXPECT_EQ(Calls("SubmitDeclaration"), 0u);

  Store().Load(rtl::ParseJson(R"({"staged": {"nd_axz": [{"personId": "P1", "newWage": 6000},
                                                     {"personId": "P2", "newWage": 7000}]}})"),
               "wageServices");
  // The store was changed behind the open view, so the page is read again before submitting.
  view->LoadStagedPage();
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->btnSubmitAllClick(nullptr);  // nothing ticked
  const auto submitted = services.host.components.journal->CallsOf("Injfgz_nd_axzIntf.SubmitDeclaration");
  ASSERT_EQ(submitted.size(), 1u);
  // The outer array is the argument list and the inner one its single argument, the ids of both
  // staged persons, although no row is ticked. The size of 1 above also shows that the empty
  // attempt sent nothing.
  EXPECT_EQ(submitted[0].arguments, rtl::ParseJson(R"([["P1", "P2"]])"));
  EXPECT_TRUE(Staged().empty());
  ASSERT_FALSE(Opened().empty());
  EXPECT_EQ(Opened().back().first, "M7300-01-03-02-00");
  // Stays enabled although the stage is now empty, in line with the refusal on click tested above.
  EXPECT_TRUE(view->btnSubmitAll->Enabled());
}

TEST_F(AnnualTypeWageViewTest, TheAddEmptyParameterStagesPersonsWithoutAWageFirst) {
  // Three persons are staged to begin with; the parameter adds P4 behind them, hence 4 records on
  // opening.
  Open("addnulljfgz=1");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");
  EXPECT_EQ(Staged().back().person.personId, "P4");
}

TEST_F(AnnualTypeWageViewTest, SwitchingToThePersonViewIsRefusedOrOpensTheAnnualPersonView) {
  Open();
  // Loaded after Open, so the refusal shows that the switch goes by the setting at the time of the
  // click. The choice of view must stay on rbAxz and no other view may open.
  Store().Load(rtl::ParseJson(R"({"declaresByPerson": false})"), "wageServices");
  view->rbAryMouseDown(nullptr);
  EXPECT_EQ(LastBox(), "该单位不支持按人员申报");
  EXPECT_TRUE(view->rbAxz->Checked());
  EXPECT_TRUE(Opened().empty());

  Store().Load(rtl::ParseJson(R"({"declaresByPerson": true})"), "wageServices");
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->rbAryMouseDown(nullptr);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-01-02");
  std::string noHint;
  // The second part of an opened entry is its parameter string. noHint starts empty, so the check
  // passes only if "nohint" was really handed over.
  common::GetIBaseFuncs()->GetParamValue(Opened()[0].second, "nohint", noHint);
  EXPECT_EQ(noHint, "1");
}

TEST_F(AnnualTypeWageViewTest, AnyInsuredPersonPickedByNameIsKeptAndSearchStagesThoseNotListed) {
  Open();
  driver.Pick(*view, "edtXm", "李四");  // a former wage: no new hire, and no test here
  ASSERT_NE(view->PickedPerson(), nullptr);
  // Searching a person who is already staged narrows the list to that one record and saves
  // nothing.
  driver.Click(*view->btnSearchAdd);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(Calls("SaveSingleTypeRow"), 0u);

  driver.Pick(*view, "edtZjhm", "4567=110101199404044567");
  EXPECT_EQ(view->edtXm->Text(), "赵六");
  driver.Click(*view->btnSearchAdd);
  EXPECT_EQ(Calls("FilterNewHires"), 0u);
  EXPECT_EQ(Calls("PreparePerson"), 1u);
  // P4 was not staged, so the search prepares and appends the person: three become four. The grid
  // still shows just the person searched for, in row 1.
  ASSERT_EQ(Staged().size(), 4u);
  EXPECT_EQ(Staged().back().person.personId, "P4");
  EXPECT_EQ(Grid().Cells(1, 1), "赵六");
}

// Both choices of the annual batch add carry a red "*" just left of their labels' right-aligned texts.
TEST_F(AnnualTypeWageViewTest, TheBatchAddMarksBothChoicesWithARedStar) {
  // The steps are registered first because ShowNjfgz_pltj_nd does not return until the dialog
  // closes.
  driver.OnNextModal([&](vcl::TCustomForm& dialog) {
    struct RequiredMarkCase {
      const char* mark;
      const char* label;
    } const marks[] = {{"lblStoppedMark", "lblStopped"}, {"lblNoWageMark", "lblNoWage"}};
    for (const RequiredMarkCase& c : marks) {
      SCOPED_TRACE(c.label);
      auto* mark = dynamic_cast<vcl::TLabel*>(dialog.FindComponent(c.mark));
      auto* label = dynamic_cast<vcl::TLabel*>(dialog.FindComponent(c.label));
      ASSERT_NE(mark, nullptr);
      ASSERT_NE(label, nullptr);
      EXPECT_TRUE(mark->Visible());
      EXPECT_EQ(mark->Caption(), "*");
      EXPECT_EQ(mark->Font().Color(), vcl::clRed);
      EXPECT_EQ(mark->Top(), label->Top());
      // The label is right-aligned, so its text starts at the right edge less the measured text
      // width, not at Left(). With Left 100, Width 90 and a text 60 wide it starts at 130, and the
      // star's right edge must then lie between 124 and 130.
      const int textLeft = label->Left() + label->Width() - vcl::MeasureText(label->Font(), label->Caption()).cx;
      const int markRight = mark->Left() + vcl::MeasureText(mark->Font(), "*").cx;
      EXPECT_GE(mark->Left(), 0);
      EXPECT_LE(markRight, textLeft);
      EXPECT_GE(markRight, textLeft - 6);
    }
    vcl::RenderToPng(dialog, M7_BIN_DIR "/wage_pltj_nd.png");
    // Ends the modal run as a cancel, for which the call below returns 0.
    dialog.SetModalResult(vcl::mrCancel);
  });
  EXPECT_EQ(ShowNjfgz_pltj_nd(nullptr), 0);
}

class NjfgzDglrNdAxzTest : public AnnualTypeWageViewTest {
protected:
  // Opens the single-add dialog through the first entry of the add menu and runs the steps inside
  // it. Open must have been called, as the menu belongs to the view. Capturing by reference works
  // because the dialog has closed before this returns.
  void AddSingle(const std::function<void(TfrmNjfgzDglr_nd_axz&)>& steps) {
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmNjfgzDglr_nd_axz&>(form);
      steps(dialog);
      // Steps that saved have set mrOk, which must stand; otherwise cancelling is what lets the
      // modal run end.
      if (dialog.ModalResult() == vcl::mrNone) dialog.btnCancelClick(nullptr);
    });
    view->ppAdd().OnPopSelect(nullptr, view->ppAdd().PopForm().Entries()[0].get());
  }
};

TEST_F(NjfgzDglrNdAxzTest, AnyInsuredPersonIsPickedAndEveryTypedCharacterSearches) {
  Open();
  AddSingle([&](TfrmNjfgzDglr_nd_axz& dialog) {
    EXPECT_FALSE(dialog.btnSave->Enabled());
    // Called directly, the handler runs although the button is disabled, which shows that it
    // checks the input itself.
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(LastBox(), "信息填写不完整");
    EXPECT_EQ(dialog.SearchPersons("1", false)->Count(), 4);  // one character already searches
    EXPECT_EQ(dialog.SearchPersons("", true)->Count(), 4);

    driver.Pick(dialog, "edtXm", "赵六");  // no former wage: no new-hire test here
    EXPECT_TRUE(dialog.btnSave->Enabled());
    grid::TAdvStringGrid& grid = dialog.Grid();
    EXPECT_EQ(grid.ColCount(), 2);
    // The title and one row for each of the three types; without fee amounts there are just the
    // type and wage columns.
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 0), "新缴费工资（元）");
  });
  EXPECT_EQ(services.host.components.journal->CallsOf("Injfgz_nd_axzIntf.FilterNewHires").size(), 0u);
}

TEST_F(NjfgzDglrNdAxzTest, ARefusedOrUnconfirmedWageIsPutBackAndTheRestIsSaved) {
  Open();
  AddSingle([&](TfrmNjfgzDglr_nd_axz& dialog) {
    driver.Pick(dialog, "edtXm", "赵六");
    services.host.ui->QueueAnswer(host::kAnswerNo);
    driver.EditCell(dialog, "gridList", 1, 1, "50000");
    EXPECT_EQ(LastBox(), kLimitQuestion);
    EXPECT_EQ(dialog.Grid().Cells(1, 1), "");

    driver.EditCell(dialog, "gridList", 1, 2, "0");  // the service refuses 0 itself
    EXPECT_EQ(LastBox(), "新缴费工资须大于0");
    EXPECT_EQ(dialog.Grid().Cells(1, 2), "");
    driver.EditCell(dialog, "gridList", 1, 2, "6000");
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
  });
  const host::WageTypePerson& added = Staged().back();
  EXPECT_EQ(added.person.personId, "P4");
  // Dialog row r becomes entries[r-1]. The declined 50000 in row 1 leaves -1, while row 2 holds
  // the 6000 typed after the refused 0, so one missing wage does not block the save.
  EXPECT_EQ(added.entries[0].wage, -1);
  EXPECT_EQ(added.entries[1].wage, 6000);
}

// The reset after "保存并继续" empties the boxes and the grid but keeps the person: "保存" then stages it again.
TEST_F(NjfgzDglrNdAxzTest, SaveAndContinueKeepsThePersonForAFurtherSave) {
  Open();
  AddSingle([&](TfrmNjfgzDglr_nd_axz& dialog) {
    driver.Pick(dialog, "edtXm", "赵六");
    driver.EditCell(dialog, "gridList", 1, 2, "6000");
    dialog.btnSaveContinueClick(nullptr);
    // mrNone means the dialog is still open, so the steps can go on to the second save.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    EXPECT_EQ(dialog.edtXm->Text(), "");
    EXPECT_EQ(dialog.edtZjhm->Text(), "");
    EXPECT_EQ(dialog.Grid().RowCount(), 1);
    EXPECT_TRUE(dialog.btnSave->Enabled());
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
  });
  const auto saves = services.host.components.journal->CallsOf("Injfgz_nd_axzIntf.SaveSingleTypeRow");
  ASSERT_EQ(saves.size(), 2u);
  for (const auto& save : saves) EXPECT_EQ(save.arguments, json::array({"P4"}));
  // The second save ran with an emptied grid, yet the 6000 from the first one is still staged.
  EXPECT_EQ(Staged().back().entries[1].wage, 6000);
}

// Whatever widths the user left, the fee columns open at 160 again; the other columns keep theirs.
TEST_F(NjfgzDglrNdAxzTest, TheFeeColumnsOpenAtTheirDefaultWidth) {
  WithFeeAmounts();
  Open();
  struct ColumnWidthCase {
    int col;
    int left;
    int reopened;
  } const widths[] = {{0, 200, 200}, {1, 120, 120}, {2, 300, 160}, {3, 90, 160}};
  // Sets the widths and types nothing else; AddSingle then cancels the dialog, so the widths kept
  // for columns 0 and 1 do not depend on a save.
  AddSingle([&](TfrmNjfgzDglr_nd_axz& dialog) {
    ASSERT_EQ(dialog.Grid().ColCount(), 4);
    for (const ColumnWidthCase& c : widths) dialog.Grid().SetColWidths(c.col, c.left);
  });
  AddSingle([&](TfrmNjfgzDglr_nd_axz& dialog) {
    for (const ColumnWidthCase& c : widths) EXPECT_EQ(dialog.Grid().ColWidths(c.col), c.reopened) << c.col;
  });
}

}  // namespace
}  // namespace velquor
