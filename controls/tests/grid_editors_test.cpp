// The kit's editors inside the string grid: a month picked lands in its cell as "yyyy-mm" on Enter, a
// refused validation keeps the editor open with the old text, leaving ends the editing, the combo box
// reports its changes to the grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/calendar_form.h"
#include "controls/tests/date_edit_button.h"
#include "controls/grid_editors.h"
#include "grid/adv_string_grid.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/testing/test_driver.h"
#include "win/messages.h"

namespace controls {
namespace {

// Puts a grid of three columns on a shown form: column 1 edits with the month editor, column 2
// with the combo box. The handlers set in SetUp record what the grid reports in validated and
// changes, while refuse decides the answer to a validation. The clock members are declared before
// the form, so they are destroyed after it.
class GridEditorsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // Comes before the grid is created, and runs again for every test in the process, so the
    // registration has to bear being repeated.
    RegisterKitGridEditors();
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, 500, 300);
    table = vcl::Create<grid::TAdvStringGrid>(form.get());
    table->SetParent(form.get());
    table->SetBounds(10, 10, 400, 200);
    table->SetColCount(3);
    table->SetColWidths(1, 120);
    table->SetOptions(grid::TGridOptions(table->Options()).Include(grid::goEditing));
    table->SetCells(1, 1, "2018-10");
    table->SetCells(2, 1, "在职");
    // Leaves kind untouched for a column other than 1 and 2, so the grid's own choice stands
    // there. The combo box lines are added whenever the grid asks; the combo test expects exactly
    // two of them in the open editor.
    table->OnGetEditorType = [this](vcl::TObject*, int col, int, grid::TEditorType& kind) {
      if (col == 1) kind = grid::edjwQuillonDateEdit;
      if (col == 2) {
        kind = grid::edNuvComboBox;
        table->AddComboString("在职", "1");
        table->AddComboString("离职", "2");
      }
    };
    // The value is recorded whether or not it is accepted, so a test can see which text was
    // refused.
    table->OnCellValidate = [this](vcl::TObject*, int, int, std::string& value, bool& valid) {
      valid = !refuse;
      validated.push_back(value);
    };
    table->OnEditChange = [this](vcl::TObject*, int col, int row, const std::string& text) {
      changes.push_back(std::to_string(col) + "," + std::to_string(row) + ":" + text);
    };
    form->Show();
  }
  // The cast to a reference throws std::bad_cast if the registered editor has another class, which
  // fails the test at this point.
  TGridjwQuillonDateEdit& MonthEditor() {
    return dynamic_cast<TGridjwQuillonDateEdit&>(*table->CellEditor(grid::edjwQuillonDateEdit));
  }

  rtl::VirtualClock clock;
  rtl::ScopedClock scoped{clock};
  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  // Created with the form as its owner, so the form frees it.
  grid::TAdvStringGrid* table = nullptr;
  bool refuse = false;
  std::vector<std::string> validated;
  std::vector<std::string> changes;
};

// The editors exist before a cell is edited: CellEditor hands them out hidden. For edNormal it
// gives null, so a caller must check the result before using it.
TEST_F(GridEditorsFixture, TheGridMakesBothEditorsHiddenAndTheMonthEditorsInnerEditIsDisabled) {
  TGridjwQuillonDateEdit& month = MonthEditor();
  EXPECT_FALSE(month.Visible());
  EXPECT_EQ(month.Parent(), table);
  EXPECT_FALSE(month.EditControl().Enabled());
  EXPECT_EQ(month.CalendarMode(), cmMonths);
  EXPECT_EQ(month.DateFmt(), "yyyy-mm");
  EXPECT_EQ(month.EditControl().Font().Color(), 16024898);
  auto& combo = dynamic_cast<TGridNuvComboBox&>(*table->CellEditor(grid::edNuvComboBox));
  EXPECT_EQ(combo.Style(), vcl::csDropDownList);
  EXPECT_EQ(table->CellEditor(grid::edNormal), nullptr);
}

// Follows one value through its stages: cell text to editor, calendar to editor, and on Enter from
// editor to cell.
TEST_F(GridEditorsFixture, APickedMonthLandsInTheCellOnEnter) {
  ASSERT_TRUE(table->EditCell(1, 1));
  TGridjwQuillonDateEdit& editor = MonthEditor();
  ASSERT_TRUE(editor.Visible());
  EXPECT_EQ(editor.BoundsRect(), table->CellRect(1, 1));
  EXPECT_EQ(editor.Text(), "2018-10");
  // A cell text without a day is read as the first of its month.
  EXPECT_EQ(editor.Calendar().Date(), rtl::EncodeDate(2018, 10, 1));
  ClickDateEditButton(editor);
  TjwXPCalendarForm& calendar = editor.CalendarForm();
  ASSERT_TRUE(calendar.Visible());
  EXPECT_EQ(calendar.Calendar().ViewLevel(), cmMonths);
  // Column and row count from 0, so column 2 of the top row is the third month.
  calendar.CellClicked(2, 0);  // March
  EXPECT_FALSE(calendar.Visible());
  EXPECT_EQ(editor.Text(), "2018-03");
  // The pick changes the editor's text alone; the cell keeps its old value until Enter.
  EXPECT_EQ(table->Cells(1, 1), "2018-10");
  driver.PressKey(*form, win::VK_RETURN);
  EXPECT_EQ(table->Cells(1, 1), "2018-03");
  EXPECT_TRUE(editor.Visible());  // without AdvanceOnEnter the editor stays
  // With this set, the same key also closes the editor and moves to the next column, without
  // starting to edit there.
  table->Navigation().AdvanceOnEnter = true;
  driver.PressKey(*form, win::VK_RETURN);
  EXPECT_FALSE(editor.Visible());
  EXPECT_FALSE(table->EditMode());
  EXPECT_EQ(table->Col(), 2);
}

// A press on a month cell that starts its editing drops the calendar: the first click picks the cell,
// the second opens its month grid (not a third on the editor's button). Editing started from code does not.
TEST_F(GridEditorsFixture, TheClickThatStartsAMonthCellsEditingDropsItsCalendar) {
  // The cell rectangles are relative to the grid, which sits at 10, 10 in the form; the 10 added
  // to both coordinates of a click makes up for that.
  const vcl::TRect month = table->CellRect(1, 1), other = table->CellRect(2, 1);
  const auto click = [&](const vcl::TRect& cell) {
    vcl::InputDispatcher().Click(*form, 10 + (cell.Left + cell.Right) / 2, 10 + (cell.Top + cell.Bottom) / 2);
  };
  TjwXPCalendarForm& calendar = MonthEditor().CalendarForm();
  // Selects another cell first. The next click on the month cell then merely selects it, and the
  // one after that starts the editing.
  click(other);
  click(month);
  EXPECT_FALSE(MonthEditor().Visible());
  click(month);
  ASSERT_TRUE(MonthEditor().Visible());
  EXPECT_TRUE(calendar.Visible());
  calendar.CellClicked(2, 0);  // March
  EXPECT_EQ(MonthEditor().Text(), "2018-03");

  // Closes the editor so that EditCell starts a new editing from code, for which the calendar has
  // to stay shut.
  table->HideInplaceEdit();
  ASSERT_TRUE(table->EditCell(1, 1));
  EXPECT_FALSE(calendar.Visible());
}

TEST_F(GridEditorsFixture, ARefusedValidationRestoresTheOldTextAndKeepsTheEditorOpen) {
  table->EditCell(1, 1);
  TGridjwQuillonDateEdit& editor = MonthEditor();
  // Changes the editor's text without the calendar, leaving an edit that is not yet written to the
  // cell.
  editor.SetDate(rtl::EncodeDate(2019, 3, 1));
  refuse = true;
  // Would close the editor after an accepted Enter, so the editor still being visible below is due
  // to the refusal.
  table->Navigation().AdvanceOnEnter = true;
  driver.PressKey(*form, win::VK_RETURN);
  EXPECT_EQ(validated, std::vector<std::string>{"2019-03"});
  EXPECT_EQ(table->Cells(1, 1), "2018-10");
  EXPECT_EQ(editor.Text(), "2018-10");
  EXPECT_TRUE(editor.Visible());
  EXPECT_TRUE(table->EditRefused());
}

TEST_F(GridEditorsFixture, TabMovesBetweenCellsAndEscapeTakesTheCellsDateBack) {
  table->SetOptions(grid::TGridOptions(table->Options()).Include(grid::goTabs));
  table->SetCells(1, 2, "2018-10");
  table->EditCell(1, 2);
  TGridjwQuillonDateEdit& editor = MonthEditor();
  editor.SetDate(rtl::EncodeDate(2020, 5, 1));
  driver.PressKey(*form, win::VK_ESCAPE);
  EXPECT_EQ(editor.Calendar().Date(), rtl::EncodeDate(2018, 10, 1));
  EXPECT_TRUE(editor.Visible());
  // Escape took the first change back, so the date is set again to give Shift+Tab something to
  // write.
  editor.SetDate(rtl::EncodeDate(2020, 5, 1));
  driver.PressKey(*form, win::VK_TAB, {vcl::ssShift});
  EXPECT_EQ(table->Cells(1, 2), "2020-05");
  EXPECT_FALSE(editor.Visible());
  EXPECT_EQ(table->Col(), 2);  // the previous cell: the end of the row above
  EXPECT_EQ(table->Row(), 1);
}

// Esc sets the editor's date, text included, from the cell; a cell without a date gives today (the virtual
// clock's 2026-01-05, the month's first day at the month level), so leaving afterwards writes that month and
// not the one picked before.
TEST_F(GridEditorsFixture, EscapeSetsTheEditorsMonthFromTheCell) {
  const struct {
    const char* cell;
    const char* month;
    double date;
  } cases[] = {{"2018-10", "2018-10", rtl::EncodeDate(2018, 10, 1)},
               {"", "2026-01", rtl::EncodeDate(2026, 1, 1)},
               {"无", "2026-01", rtl::EncodeDate(2026, 1, 1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    // Has to be set anew for each case, because leaving the editor at the end of the previous one
    // wrote a month into this cell.
    table->SetCells(1, 2, c.cell);
    ASSERT_TRUE(table->EditCell(1, 2));
    TGridjwQuillonDateEdit& editor = MonthEditor();
    editor.SetDate(rtl::EncodeDate(2020, 5, 1));
    ASSERT_EQ(editor.Text(), "2020-05");
    driver.PressKey(*form, win::VK_ESCAPE);
    EXPECT_TRUE(editor.Visible());
    EXPECT_EQ(editor.Text(), c.month);
    EXPECT_EQ(editor.Calendar().Date(), c.date);
    // Focusing the grid itself counts as leaving the editor, which ends the editing and writes the
    // text.
    driver.Focus(*table);
    EXPECT_FALSE(table->EditMode());
    EXPECT_EQ(table->Cells(1, 2), c.month);
  }
}

TEST_F(GridEditorsFixture, LeavingTheEditorEndsTheEditing) {
  table->EditCell(1, 1);
  MonthEditor().SetDate(rtl::EncodeDate(2017, 1, 1));
  const vcl::TRect other = table->CellRect(1, 3);
  // The point lies five pixels inside the cell two rows further down; the 10 is the grid's place
  // in the form.
  vcl::InputDispatcher().Click(*form, 10 + other.Left + 5, 10 + other.Top + 5);
  EXPECT_FALSE(MonthEditor().Visible());
  EXPECT_FALSE(table->EditMode());
  EXPECT_EQ(table->Cells(1, 1), "2017-01");
}

TEST_F(GridEditorsFixture, ComboEditorOffersTheGridsLinesAndReportsChanges) {
  ASSERT_TRUE(table->EditCell(2, 1));
  auto& combo = dynamic_cast<TGridNuvComboBox&>(*table->CellEditor(grid::edNuvComboBox));
  ASSERT_TRUE(combo.Visible());
  EXPECT_EQ(combo.Items().Count(), 2);
  // The cell holds the first of the two lines, so the editor opens with index 0.
  EXPECT_EQ(combo.ItemIndex(), 0);
  // The driver finds the control to pick from by its name.
  combo.SetName("cbCell");
  driver.Pick(*table, "cbCell", "离职");
  // The change is reported at the pick, before the editor is left.
  EXPECT_EQ(changes.back(), "2,1:离职");
  driver.Focus(*table);
  EXPECT_FALSE(combo.Visible());
  EXPECT_EQ(table->Cells(2, 1), "离职");
}

}  // namespace
}  // namespace controls
