// The by-type single-employee dialog as the by-type view opens it, over the wage services' stand-in: the
// new-hire test of the pick, one row per insured type, the per-type validation and the saves.

#include <gtest/gtest.h>

#include <functional>

#include "controls/intelligent_search_ex.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/form_renderer.h"
#include "win/messages.h"
#include "velquor/wage/njfgz/njfgz_dglr_rc_axz_dialog.h"
#include "velquor/wage/tests/new_hire_type_wage_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;

class NjfgzDglrRcAxzTest : public testing::NjfgzRcAxzViewTest {
protected:
  // The steps are queued before the menu entry opens the dialog, because the modal call returns
  // only after the dialog has closed. They therefore run inside it, and capturing the caller's
  // locals by reference is fine.
  void AddSingle(const std::function<void(TfrmNjfgzDglr_rc_axz&)>& steps) {
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      // The reference cast throws if another form opens, so the steps cannot run on the wrong
      // dialog.
      auto& dialog = dynamic_cast<TfrmNjfgzDglr_rc_axz&>(form);
      steps(dialog);
      // Steps that leave the dialog open would keep the modal loop running forever, so it is
      // cancelled for them.
      if (dialog.ModalResult() == vcl::mrNone) dialog.btnCancelClick(nullptr);
    });
    view->ppAdd().OnPopSelect(nullptr, view->ppAdd().PopForm().Entries()[0].get());
  }
  // The pointer leads into the store's own list and is good only until that list changes; null
  // means the person is not staged.
  const host::WageTypePerson* StagedOf(const std::string& personId) {
    for (const host::WageTypePerson& person : Staged()) {
      if (person.person.personId == personId) return &person;
    }
    return nullptr;
  }
};

TEST_F(NjfgzDglrRcAxzTest, OnlyNewHiresArePickedAndTheGridListsTheirInsuredTypes) {
  Open();
  AddSingle([&](TfrmNjfgzDglr_rc_axz& dialog) {
    EXPECT_FALSE(dialog.btnSave->Enabled());
    // The handler is called directly although the button is disabled, which shows that it checks
    // the input itself.
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(LastBox(), "信息填写不完整");

    driver.Pick(dialog, "edtXm", "钱七");  // a former wage: no new hire
    EXPECT_EQ(LastBox(), "该职工非新增人员，请使用年度缴费工资申报功能申报");
    EXPECT_FALSE(dialog.btnSave->Enabled());
    // Only the header row is left, so the refused person's types were not listed.
    EXPECT_EQ(dialog.Grid().RowCount(), 1);

    driver.Pick(dialog, "edtZjhm", "110101199202022345");
    EXPECT_TRUE(dialog.btnSave->Enabled());
    grid::TAdvStringGrid& grid = dialog.Grid();
    EXPECT_EQ(grid.ColCount(), 4);  // no fee columns
    ASSERT_EQ(grid.RowCount(), 3);  // 110 and 310; P2 is not insured in 210
    EXPECT_EQ(grid.Cells(0, 0), "险种");
    // The row titles are compared with header cells of the view's grid, so that both name a type
    // alike.
    EXPECT_EQ(grid.Cells(0, 1), Grid().Cells(6, 0));
    EXPECT_EQ(grid.Cells(0, 2), Grid().Cells(10, 0));
    EXPECT_FALSE(grid.CanEditCell(0, 1));
    EXPECT_TRUE(grid.CanEditCell(1, 1));
  });
  const auto filtered = services.host.components.journal->CallsOf("Injfgz_rc_axzIntf.FilterNewHires");
  // One call for each pick, the refused one included. The second call's single argument is a list
  // holding one id.
  ASSERT_EQ(filtered.size(), 2u);
  EXPECT_EQ(filtered[1].arguments, rtl::ParseJson(R"([["P2"]])"));
}

TEST_F(NjfgzDglrRcAxzTest, TypesWithoutAMonthOrAWageAreSkippedAndAZeroWageIsRefused) {
  // Emptied so that the record count at the end covers only the person saved here.
  Store().StagedTypes("rc_axz").clear();
  Open();
  AddSingle([&](TfrmNjfgzDglr_rc_axz& dialog) {
    driver.Pick(dialog, "edtXm", "赵六");
    grid::TAdvStringGrid& grid = dialog.Grid();
    ASSERT_EQ(grid.RowCount(), 4);
    // A wage without a month is left out of the dialog's checks; the service's own check refuses it.
    driver.EditCell(dialog, "gridList", 1, 1, "5,000");
    // The thousands separator is accepted on input, and the amount is shown again with two
    // decimals.
    EXPECT_EQ(grid.Cells(1, 1), "5,000.00");
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(LastBox(), "生效年月起不能为空或格式不正确");
    // No month was checked on its own, so the message came from the one ValidateTypePerson call.
    EXPECT_EQ(Calls("CheckPersonEffectiveMonth"), 0u);
    EXPECT_EQ(Calls("ValidateTypePerson"), 1u);

    // A month with a wage of 0: typed 0 is refused by the service's check, the old wage comes back.
    ASSERT_TRUE(grid.EditCell(2, 2));
    std::string month = "2026-12";
    ASSERT_TRUE(grid.WriteEditText(month));
    // WriteEditText has already handed the month over, so cancelling merely closes the editor; the
    // staged month below shows that it was kept.
    grid.CancelInplaceEdit();
    driver.EditCell(dialog, "gridList", 1, 2, "0");
    EXPECT_EQ(LastBox(), "新缴费工资须大于0");
    EXPECT_EQ(grid.Cells(1, 2), "");  // -1: the type is skipped

    // Supplies the month whose absence stopped the first save. Row 3 has neither month nor wage
    // and does not hinder this one.
    ASSERT_TRUE(grid.EditCell(2, 1));
    month = "2026-12";
    ASSERT_TRUE(grid.WriteEditText(month));
    grid.CancelInplaceEdit();
    dialog.btnSaveClick(nullptr);
  });
  const host::WageTypePerson* staged = StagedOf("P4");
  ASSERT_NE(staged, nullptr);
  // Entries count from 0 and grid rows from 1 below the header: entries[0] is row 1 with 5000, and
  // entries[1] is row 2, which keeps its month although its wage is -1.
  EXPECT_EQ(staged->entries[0].wage, 5000);
  EXPECT_EQ(staged->entries[0].monthFrom, "2026-12");
  EXPECT_EQ(staged->entries[1].wage, -1);
  EXPECT_EQ(staged->entries[1].monthFrom, "2026-12");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
}

TEST_F(NjfgzDglrRcAxzTest, AMonthRefusedByTheServiceIsAWarningAndSaveAndContinueEmptiesTheDialog) {
  // Sets the limit between the two months typed below: 2026-01 lies before it and is refused,
  // 2026-07 is accepted.
  Store().Load(rtl::ParseJson(R"({"earliestMonth": "2026-06"})"), "wageServices");
  Open();
  AddSingle([&](TfrmNjfgzDglr_rc_axz& dialog) {
    driver.Pick(dialog, "edtXm", "赵六");
    grid::TAdvStringGrid& grid = dialog.Grid();
    ASSERT_TRUE(grid.EditCell(2, 1));
    std::string month = "2026-01";
    // The false result rejects the text, and the cell stays empty instead of keeping the refused
    // month.
    EXPECT_FALSE(grid.WriteEditText(month));
    grid.CancelInplaceEdit();
    EXPECT_EQ(LastBox(), "生效年月不能早于2026-06");
    EXPECT_EQ(grid.Cells(2, 1), "");

    month = "2026-07";
    ASSERT_TRUE(grid.EditCell(2, 1));
    ASSERT_TRUE(grid.WriteEditText(month));
    grid.CancelInplaceEdit();
    driver.EditCell(dialog, "gridList", 1, 1, "4200");
    dialog.btnSaveContinueClick(nullptr);
    // No modal result means the dialog is still open, emptied for the next person; AddSingle then
    // cancels it.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    EXPECT_EQ(dialog.edtXm->Text(), "");
    EXPECT_FALSE(dialog.btnSave->Enabled());
    EXPECT_EQ(grid.RowCount(), 1);
  });
  // The person is staged although the dialog ended by cancelling, because save-and-continue had
  // stored it before.
  ASSERT_NE(StagedOf("P4"), nullptr);
  EXPECT_EQ(StagedOf("P4")->entries[0].monthFrom, "2026-07");
  const auto checked = services.host.components.journal->CallsOf("Injfgz_rc_axzIntf.CheckPersonEffectiveMonth");
  ASSERT_FALSE(checked.empty());
  // The first check on record is the refused one, with month, person and insurance type as its
  // arguments.
  EXPECT_EQ(checked[0].arguments, rtl::ParseJson(R"(["2026-01", "P4", "110"])"));
}

TEST_F(NjfgzDglrRcAxzTest, AFeePickIsTakenAtOnceAndDataCellsAlignLeft) {
  Store().Load(rtl::ParseJson(R"({"showsFeeAmounts": true,
      "feeChoices": {"110": [{"key": "A", "first": "480.00", "second": "按基数"},
                             {"key": "B", "first": "1,600.00", "second": "按工资"}]}})"),
               "wageServices");
  Store().StagedTypes("rc_axz").clear();
  Open();
  AddSingle([&](TfrmNjfgzDglr_rc_axz& dialog) {
    driver.Pick(dialog, "edtXm", "赵六");
    grid::TAdvStringGrid& grid = dialog.Grid();
    // Two fee columns join the usual four: column 4 for the unit's share and column 5 for the
    // person's.
    ASSERT_EQ(grid.ColCount(), 6);
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < grid.ColCount(); ++col) {
        // Both values start out different from the expected ones, so a handler that sets nothing
        // fails the test.
        grid::TAlignment horizontal = vcl::taRightJustify;
        grid::TVAlignment vertical = grid::vtaTop;
        grid.OnGetAlignment(&grid, row, col, horizontal, vertical);
        EXPECT_EQ(horizontal, row == 0 ? vcl::taCenter : vcl::taLeftJustify) << col << "," << row;
        EXPECT_EQ(vertical, grid::vtaCenter);
      }
    }
    // The frame of an editable cell lies 2 pixels inside the cell (the empty month-to).
    const vcl::Surface picture = vcl::RenderToSurface(dialog);
    const vcl::TRect cell = grid.CellRect(3, 1);
    // The picture covers the whole dialog, so the grid point is converted by way of screen
    // coordinates.
    const vcl::TPoint left = dialog.ScreenToClient(grid.ClientToScreen({cell.Left, (cell.Top + cell.Bottom) / 2}));
    EXPECT_EQ(picture.Pixel(left.X + 2, left.Y), 13420228);
    // The next pixel is already white, so the frame is one pixel wide.
    EXPECT_EQ(picture.Pixel(left.X + 3, left.Y), vcl::clWhite);
    // The unit's share is picked and the editing then left with Escape, the person's share with Enter.
    struct FeePick {
      int col;
      std::string line;
      bool taken;
    };
    // The flag only selects the key that ends the editing; the picked line must stay in the cell
    // after Escape as well as after Enter.
    for (const FeePick& pick : {FeePick{4, "480.00|按基数", false}, FeePick{5, "1,600.00|按工资", true}}) {
      ASSERT_TRUE(grid.EditCell(pick.col, 1));
      ASSERT_NE(grid.ShownCellEditorControl(), nullptr);
      driver.Pick(*grid.ShownCellEditorControl(), pick.line);
      driver.Focus(*grid.ShownCellEditorControl());
      driver.PressKey(dialog, pick.taken ? win::VK_RETURN : win::VK_ESCAPE);
      EXPECT_FALSE(grid.EditMode());
      // Neither key may reach the dialog as its own cancel or default action.
      EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
      EXPECT_EQ(grid.Cells(pick.col, 1), pick.line);
    }
    driver.EditCell(dialog, "gridList", 1, 1, "5000");
    ASSERT_TRUE(grid.EditCell(2, 1));
    std::string month = "2026-12";
    ASSERT_TRUE(grid.WriteEditText(month));
    grid.CancelInplaceEdit();
    dialog.btnSaveClick(nullptr);
  });
  const host::WageTypePerson* staged = StagedOf("P4");
  ASSERT_NE(staged, nullptr);
  // The cell shows "480.00|按基数", while the staged entry holds the key of that choice, "A".
  EXPECT_EQ(staged->entries[0].unitFee.selected, "A");
  EXPECT_EQ(staged->entries[0].personalFee.selected, "B");
  EXPECT_EQ(staged->entries[0].wage, 5000);
}

}  // namespace
}  // namespace velquor
