// The grid's keys as a person presses them on a shown form: a wage typed into a cell is taken and shown
// as the grid formats it once Enter or Tab ends the editing; arrows move the current cell, Shift widens
// the selection, Ctrl+C copies it as tab-separated rows; the page keys, Home and End move by a page or to
// an end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grid/adv_string_grid.h"
#include "grid/tests/grid_test_support.h"
#include "rtl/format_float.h"
#include "rtl/number_text.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/clipboard.h"
#include "win/messages.h"

namespace grid {
namespace {

using testing::Owned;

// Puts the grid and a plain edit on a shown form and sends keys to the form, so that focus decides
// who gets them. The grid and the edit are created with the form as owner and kept as raw
// pointers; the form alone sits in an owning pointer.
class GridKeysTest : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 400, 200);
    wages = new TAdvStringGrid(form.get());
    wages->SetParent(form.get());
    wages->SetBounds(0, 0, 380, 140);
    wages->SetColCount(3);
    wages->SetRowCount(4);
    wages->SetOptions(wages->Options().Include(goEditing));
    wages->OnGetEditorType = [](vcl::TObject*, int, int, TEditorType& kind) { kind = edFloat; };
    // The view's own formatting of a taken wage.
    wages->OnCellValidate = [](vcl::TObject*, int, int, std::string& value, bool& valid) {
      valid = !value.empty();
      if (valid) value = rtl::FormatFloat("#,##0.00", rtl::StrToFloat(value));
    };
    // The control that Tab moves to when goTabs is off.
    after = new vcl::TEdit(form.get());
    after->SetParent(form.get());
    after->SetBounds(0, 150, 100, 24);
    form->Show();
    wages->SetFocus();
    wages->FocusCell(1, 1);
  }

  // Sends one key per char, so the text must be ASCII; a UTF-8 character of several bytes would
  // arrive as several wrong keys.
  void Type(const std::string& text) {
    for (char ch : text) vcl::InputDispatcher().KeyPress(*form, static_cast<char32_t>(ch));
  }
  void Key(uint16_t key, vcl::TShiftState shift = {}) { vcl::InputDispatcher().Key(*form, key, shift); }

  Owned<vcl::TForm> form;
  TAdvStringGrid* wages = nullptr;
  vcl::TEdit* after = nullptr;
};

TEST_F(GridKeysTest, AWageTypedIsTakenAndFormattedWhenEnterOrTabEndsTheEditing) {
  // The expected focus is a pointer made in SetUp, so the table has to be built inside the test
  // body.
  struct Case {
    const char* name;
    bool tabs;  // goTabs: Tab moves between the cells
    uint16_t key;
    int colAfter;
    vcl::TWinControl* focusAfter;
  };
  const Case cases[] = {
      {"Enter", false, static_cast<uint16_t>(win::VK_RETURN), 1, wages},
      {"Tab between cells", true, static_cast<uint16_t>(win::VK_TAB), 2, wages},
      {"Tab to the next control", false, static_cast<uint16_t>(win::VK_TAB), 1, after},
  };
  for (const Case& c : cases) {
    // Options, focus and current cell carry over from one case to the next, so each round sets
    // them again; the second case, for one, ends in column 2.
    wages->SetOptions(c.tabs ? wages->Options().Include(goTabs) : wages->Options().Exclude(goTabs));
    wages->SetFocus();
    wages->FocusCell(1, 1);
    wages->SetCells(1, 1, "");
    Type("6800");
    ASSERT_TRUE(wages->EditMode()) << c.name;
    Key(c.key);
    EXPECT_FALSE(wages->EditMode()) << c.name;
    EXPECT_EQ(wages->Cells(1, 1), "6,800.00") << c.name;
    EXPECT_EQ(wages->Col(), c.colAfter) << c.name;
    EXPECT_EQ(form->ActiveControl(), c.focusAfter) << c.name;
  }
}

TEST_F(GridKeysTest, ShiftTabGoesBackACellAndEscDropsTheTypedText) {
  wages->SetOptions(wages->Options().Include(goTabs));
  wages->SetCells(1, 2, "5,000.00");
  wages->FocusCell(2, 2);
  // Moves from column 2 back to column 1 in row 2, the cell holding the wage that Esc must leave
  // alone.
  Key(static_cast<uint16_t>(win::VK_TAB), vcl::TShiftState{vcl::ssShift});
  EXPECT_EQ(wages->Col(), 1);
  Type("1");
  Key(static_cast<uint16_t>(win::VK_ESCAPE));
  EXPECT_FALSE(wages->EditMode());
  EXPECT_EQ(wages->Cells(1, 2), "5,000.00");
}

TEST_F(GridKeysTest, ArrowsMoveAndShiftArrowsWidenTheSelectionThatCtrlCCopies) {
  wages->SetOptions(wages->Options().Exclude(goEditing));
  // Indexed by row and then column, while SetCells takes the column first.
  const char* texts[3][3] = {{"", "姓名", "工资"}, {"1", "张三", "6,800.00"}, {"2", "李四", "5,000.00"}};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) wages->SetCells(col, row, texts[row][col]);
  }
  Key(vcl::VK_RIGHT);
  EXPECT_EQ(wages->Col(), 2);
  Key(vcl::VK_LEFT);
  Key(vcl::VK_DOWN, vcl::TShiftState{vcl::ssShift});
  Key(vcl::VK_RIGHT, vcl::TShiftState{vcl::ssShift});
  // The order is left, top, right, bottom: the selection runs from the anchor (1,1) to the current
  // cell (2,2).
  EXPECT_EQ(wages->Selection(), (TGridRect{1, 1, 2, 2}));
  win::SetClipboardText("");
  Key('C', vcl::TShiftState{vcl::ssCtrl});
  // Tabs stand between columns and CR LF between rows, with nothing after the last row.
  EXPECT_EQ(win::GetClipboardText(), "张三\t6,800.00\r\n李四\t5,000.00");
  // A hidden column is not copied; one cell is its text alone.
  wages->HideColumn(2);
  Key('C', vcl::TShiftState{vcl::ssCtrl});
  EXPECT_EQ(win::GetClipboardText(), "张三\r\n李四");
  // Moving without Shift drops the wider selection, so the copy below holds cell (1,1) alone.
  Key(vcl::VK_LEFT);
  Key(vcl::VK_UP);
  Key('C', vcl::TShiftState{vcl::ssCtrl});
  EXPECT_EQ(win::GetClipboardText(), "张三");
}

TEST_F(GridKeysTest, ShiftClickAndDraggingWidenTheSelection) {
  wages->SetOptions(wages->Options().Exclude(goEditing));
  // A plain click sets the anchor that the Shift+click then extends from.
  testing::ClickCellCentre(*wages, 1, 1);
  const vcl::TRect far = wages->CellRect(2, 3);
  wages->Perform(win::WM_LBUTTONDOWN, vcl::MK_LBUTTON | vcl::MK_SHIFT,
                 win::MAKELPARAM(static_cast<win::WORD>(far.Left + 2), static_cast<win::WORD>(far.Top + 2)));
  wages->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(static_cast<win::WORD>(far.Left + 2), static_cast<win::WORD>(far.Top + 2)));
  EXPECT_EQ(wages->Selection(), (TGridRect{1, 1, 2, 3}));

  // The drag runs from the top right to the bottom left, yet the selection comes out with its left
  // and top as the smaller numbers.
  const vcl::TRect start = wages->CellRect(2, 1), end = wages->CellRect(1, 2);
  wages->Perform(win::WM_LBUTTONDOWN, vcl::MK_LBUTTON,
                 win::MAKELPARAM(static_cast<win::WORD>(start.Left + 2), static_cast<win::WORD>(start.Top + 2)));
  wages->Perform(win::WM_MOUSEMOVE, vcl::MK_LBUTTON,
                 win::MAKELPARAM(static_cast<win::WORD>(end.Left + 2), static_cast<win::WORD>(end.Top + 2)));
  wages->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(static_cast<win::WORD>(end.Left + 2), static_cast<win::WORD>(end.Top + 2)));
  EXPECT_EQ(wages->Selection(), (TGridRect{1, 1, 2, 2}));
}

// Twenty rows of 20 (a header row) in a client 140 high: six rows on screen below the header, the last
// page starting at row 14; columns 1..4 outside the fixed one.
class GridPageKeysTest : public GridKeysTest {
protected:
  void SetUp() override {
    // Must come first, since it creates the form and the grid that the next lines change.
    GridKeysTest::SetUp();
    wages->SetOptions(wages->Options().Exclude(goEditing));
    wages->SetColCount(5);
    wages->SetRowCount(20);
    wages->SetDefaultRowHeight(20);
    wages->FocusCell(1, 1);
  }
  // One key press and the current cell and top row expected after it.
  struct Step {
    const char* name;
    uint16_t key;
    vcl::TShiftState shift;
    int col, row, topRow;
  };
  // The steps build on each other: each starts from the cell and scroll position the one before it
  // left.
  void Press(std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
      Key(step.key, step.shift);
      EXPECT_EQ(wages->Col(), step.col) << step.name;
      EXPECT_EQ(wages->Row(), step.row) << step.name;
      EXPECT_EQ(wages->TopRow(), step.topRow) << step.name;
    }
  }
  static constexpr vcl::TShiftState kNone{};
  static constexpr vcl::TShiftState kCtrl{vcl::ssCtrl};
  static constexpr vcl::TShiftState kShift{vcl::ssShift};
};

TEST_F(GridPageKeysTest, PageKeysMoveByTheRowsOnScreenAndHomeAndEndGoToTheEnds) {
  // The expected rows below all rest on a page of six.
  ASSERT_EQ(wages->VisibleRowCount(), 6);
  // A page key moves the current row and the top row by six, each stopped at its own limit. From
  // row 13 with top 13, PageDown reaches row 19, but the top stops at 14; from row 7 with top 2,
  // PageUp reaches row 1 and the top stops at 1. With Ctrl the page keys don't scroll: with top 8
  // they go to row 8 or to row 8 + 6 - 1 = 13.
  Press({
      {"PageDown", vcl::VK_NEXT, kNone, 1, 7, 7},
      {"PageDown again", vcl::VK_NEXT, kNone, 1, 13, 13},
      {"PageDown to the last page", vcl::VK_NEXT, kNone, 1, 19, 14},
      {"PageDown at the end", vcl::VK_NEXT, kNone, 1, 19, 14},
      {"PageUp", vcl::VK_PRIOR, kNone, 1, 13, 8},
      {"Ctrl+PageUp: the top row on screen", vcl::VK_PRIOR, kCtrl, 1, 8, 8},
      {"Ctrl+PageDown: the bottom row on screen", vcl::VK_NEXT, kCtrl, 1, 13, 8},
      {"End: the row's last column", vcl::VK_END, kNone, 4, 13, 8},
      {"Home: the row's first column", vcl::VK_HOME, kNone, 1, 13, 8},
      {"Ctrl+End: the last cell", vcl::VK_END, kCtrl, 4, 19, 14},
      {"PageUp from the last page", vcl::VK_PRIOR, kNone, 4, 13, 8},
      {"PageUp again", vcl::VK_PRIOR, kNone, 4, 7, 2},
      {"PageUp to the first page", vcl::VK_PRIOR, kNone, 4, 1, 1},
      {"Ctrl+End again", vcl::VK_END, kCtrl, 4, 19, 14},
      {"Ctrl+Home: the first cell", vcl::VK_HOME, kCtrl, 1, 1, 1},
  });
  EXPECT_EQ(wages->Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(GridPageKeysTest, WithShiftThePageAndEndKeysWidenTheSelection) {
  // The anchor stays at (1,1) through all the Shift steps while the current cell moves, so
  // Ctrl+Shift+Home brings the selection back to a single cell.
  Press({{"Shift+PageDown", vcl::VK_NEXT, kShift, 1, 7, 7}});
  EXPECT_EQ(wages->Selection(), (TGridRect{1, 1, 1, 7}));
  Press({{"Shift+End", vcl::VK_END, kShift, 4, 7, 7}});
  EXPECT_EQ(wages->Selection(), (TGridRect{1, 1, 4, 7}));
  Press({{"Ctrl+Shift+Home", vcl::VK_HOME, vcl::TShiftState{vcl::ssCtrl, vcl::ssShift}, 1, 1, 1}});
  EXPECT_EQ(wages->Selection(), (TGridRect{1, 1, 1, 1}));
  Press({{"Ctrl+Shift+End", vcl::VK_END, vcl::TShiftState{vcl::ssCtrl, vcl::ssShift}, 4, 19, 14}});
  EXPECT_EQ(wages->Selection(), (TGridRect{1, 1, 4, 19}));
  // Without range select Shift only moves.
  wages->SetOptions(wages->Options().Exclude(goRangeSelect));
  Press({{"Shift+PageUp", vcl::VK_PRIOR, kShift, 4, 13, 8}});
  EXPECT_EQ(wages->Selection(), (TGridRect{4, 13, 4, 13}));
}

TEST_F(GridPageKeysTest, HiddenRowsAndColumnsAreSkippedAndRowSelectHomeAndEndGoToTheFirstAndLastRow) {
  // Columns 2 and 3 stay shown beside the fixed one. Hiding row 19 makes 18 the last row, and the
  // last page then holds rows 13 to 18.
  wages->HideColumn(4);
  wages->HideColumn(1);
  wages->SetRowHeights(19, 0);
  wages->SetRowHeights(8, 0);
  wages->FocusCell(2, 2);
  // PageDown from row 2 aims at 2 + 6 = 8, which is hidden, and lands on 9.
  Press({
      {"End: the last shown column", vcl::VK_END, kNone, 3, 2, 1},
      {"Home: the first shown column", vcl::VK_HOME, kNone, 2, 2, 1},
      {"PageDown onto a hidden row goes on to the next", vcl::VK_NEXT, kNone, 2, 9, 7},
      {"Ctrl+End: the last shown row", vcl::VK_END, kCtrl, 3, 18, 13},
  });
  // With whole rows selected, Home and End change the row and leave the column at 3.
  wages->SetOptions(wages->Options().Include(goRowSelect));
  Press({
      {"row select Home", vcl::VK_HOME, kNone, 3, 1, 1},
      {"row select End", vcl::VK_END, kNone, 3, 18, 13},
  });
}

TEST_F(GridPageKeysTest, WhileACellIsEditedHomeAndEndStayInTheTextAndPageDownTakesItAndMoves) {
  // The page fixture turned editing off; typing needs it on to open the editor.
  wages->SetOptions(wages->Options().Include(goEditing));
  Type("6800");
  ASSERT_TRUE(wages->EditMode());
  Key(vcl::VK_END);
  Key(vcl::VK_HOME);
  EXPECT_TRUE(wages->EditMode());
  // Outside editing, End would have moved to column 4.
  EXPECT_EQ(wages->Col(), 1);
  Key(vcl::VK_NEXT);
  EXPECT_FALSE(wages->EditMode());
  // Leaving by PageDown runs the same validation as Enter, so the wage is formatted before the
  // current cell moves from row 1 to row 7.
  EXPECT_EQ(wages->Cells(1, 1), "6,800.00");
  EXPECT_EQ(wages->Row(), 7);
}

}  // namespace
}  // namespace grid
