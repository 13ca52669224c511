/*
 * Opens the in-place editor of a grid by call, by mouse and by key, and checks which characters it
 * accepts and when its text reaches the cell. The grid asks the fixture for the kind of editor,
 * which depends on the column alone, and reports finished edits into a shared list. Hiding the
 * editor puts the text through validation and into the cell, while cancelling leaves the cell as
 * it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "grid_test_support.h"
#include "rtl/strings.h"
#include "vcl/graphics/form_renderer.h"
#include "win/messages.h"

namespace grid {
namespace {

using testing::ClickAt;
using testing::Make;

// Columns of 60, rows of 20; column c of data rows is edited with the kind kinds_[c].
class GridEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    grid_ = Make<TAdvStringGrid>();
    grid_->SetBounds(0, 0, 600, 200);
    grid_->SetColCount(static_cast<int>(kinds_.size()));
    grid_->SetRowCount(4);
    grid_->SetFixedCols(0);
    grid_->SetDefaultColWidth(60);
    grid_->SetDefaultRowHeight(20);
    grid_->SetOptions(grid_->Options().Include(goEditing));
    // The combo lines are supplied from inside this event, each with the code that RelatedItem
    // returns once the line is picked.
    grid_->OnGetEditorType = [this](vcl::TObject*, int col, int, TEditorType& kind) {
      kind = kinds_[col];
      if (kind == edComboList) {
        grid_->AddComboString("男", "1");
        grid_->AddComboString("女", "2");
      }
    };
    grid_->OnEditCellDone = [this](vcl::TObject*, int col, int row) { done_.push_back({col, row}); };
  }

  // The index is the column number, and the column count comes from the size. The tests name
  // columns by number, so a new kind belongs at the end.
  const std::vector<TEditorType> kinds_{edNormal, edFloat, edMoney, edNumeric, edComboList, edDateEdit,
                                        edjwQuillonDateEdit, edReadOnly};
  testing::Owned<TAdvStringGrid> grid_;
  std::vector<TGridCoord> done_;
};

TEST_F(GridEditTest, EachKindTakesOnlyItsCharacters) {
  // In the float column "-12.5.3x" loses its second point and the letter, and "1-2" loses a minus
  // that isn't in front. The money column keeps the comma but stops after two decimals, and the
  // numeric one drops the point, so "-4.2" becomes "-42". A combo list and a read-only editor open
  // but take no typed text.
  struct Case {
    int col;
    const char* typed;
    const char* result;
  } cases[] = {
      {0, "a b,1", "a b,1"},     {1, "-12.5.3x", "-12.53"}, {1, "1-2", "12"},
      {2, "1,234.567", "1,234.56"}, {3, "-4.2", "-42"},      {4, "abc", ""},
      {5, "2024-05-x1", "2024-05-1"}, {6, "2024-07", "2024-07"}, {7, "12", ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(grid_->EditCell(c.col, 1)) << c.col;
    grid_->InplaceEditor().Type(c.typed);
    EXPECT_EQ(grid_->InplaceEditor().Text(), c.result) << c.col << " " << c.typed;
    // Cancelling keeps the typed text out of the cell.
    grid_->CancelInplaceEdit();
  }
}

TEST_F(GridEditTest, BackspaceRemovesAWholeCharacter) {
  ASSERT_TRUE(grid_->EditCell(0, 1));
  // Each of these characters takes three bytes in UTF-8. Two backspaces must remove all six;
  // deleting byte by byte would leave four behind.
  grid_->InplaceEditor().Type("金额\b\b金");
  EXPECT_EQ(grid_->InplaceEditor().Text(), "金");
}

TEST_F(GridEditTest, TheDoneEventFollowsTheTextIntoTheCell) {
  grid_->SetCells(1, 2, " 12,345.6 ");
  // Text taken into the editor is trimmed and loses its separators.
  grid_->OnGetEditText = [](vcl::TObject*, int, int, std::string& value) {
    value = rtl::StringReplace(rtl::Trim(value), ",", "", rtl::ReplaceAll);
  };
  ASSERT_TRUE(grid_->EditCell(1, 2));
  EXPECT_EQ(grid_->InplaceEditor().Kind(), edFloat);
  EXPECT_EQ(grid_->InplaceEditor().Text(), "12345.6");
  // Typing goes on at the end of the text, so "12345.6" becomes "12345.67".
  grid_->InplaceEditor().Type("7");
  EXPECT_EQ(grid_->Cells(1, 2), " 12,345.6 ");  // not yet
  EXPECT_TRUE(grid_->HideInplaceEdit());
  EXPECT_EQ(grid_->Cells(1, 2), "12345.67");
  ASSERT_EQ(done_.size(), 1u);
  EXPECT_EQ(done_[0], (TGridCoord{1, 2}));
  EXPECT_FALSE(grid_->EditMode());
}

TEST_F(GridEditTest, AComboPicksALineWithItsCode) {
  ASSERT_TRUE(grid_->EditCell(4, 1));
  TInplaceEditor& editor = grid_->InplaceEditor();
  EXPECT_EQ(editor.Items(), (std::vector<std::string>{"男", "女"}));
  editor.SetItemIndex(1);
  EXPECT_EQ(editor.Text(), "女");
  EXPECT_EQ(editor.RelatedItem(), "2");
  // Two lines allow the indexes 0 and 1. The failed call leaves the earlier pick in place, as the
  // cell shows below.
  EXPECT_THROW(editor.SetItemIndex(2), rtl::EOutOfRange);
  grid_->HideInplaceEdit();
  EXPECT_EQ(grid_->Cells(4, 1), "女");
}

TEST_F(GridEditTest, ARefusedTextLeavesTheCellAndFiresNoDone) {
  grid_->SetCells(0, 1, "old");
  grid_->OnCellValidate = [](vcl::TObject*, int, int, std::string& value, bool& valid) { valid = value != "bad"; };
  ASSERT_TRUE(grid_->EditCell(0, 1));
  grid_->InplaceEditor().SetText("bad");
  // False tells the caller that validation turned the text down.
  EXPECT_FALSE(grid_->HideInplaceEdit());
  EXPECT_EQ(grid_->Cells(0, 1), "old");
  EXPECT_TRUE(done_.empty());
}

TEST_F(GridEditTest, EditingNeedsPermissionAndNoCheckBox) {
  // Each of the three refusals has its own row: the handler turns down row 1, the check box blocks
  // row 2, and the missing goEditing option blocks row 3.
  grid_->OnCanEditCell = [](vcl::TObject*, int row, int col, bool& can) { can = !(row == 1 && col == 0); };
  EXPECT_FALSE(grid_->EditCell(0, 1));
  grid_->AddCheckBox(0, 2, false);
  EXPECT_FALSE(grid_->EditCell(0, 2));
  grid_->SetOptions(grid_->Options().Exclude(goEditing));
  grid_->OnCanEditCell = nullptr;
  EXPECT_FALSE(grid_->EditCell(0, 3));
}

TEST_F(GridEditTest, AFirstClickOpensTheEditorAndAClickElsewhereEndsIt) {
  std::vector<std::string> changes;
  grid_->OnEditChange = [&](vcl::TObject*, int, int, const std::string& text) { changes.push_back(text); };
  grid_->SetEditOnFirstClick(true);
  ClickAt(*grid_, 70, 25);  // column 1, row 1
  ASSERT_TRUE(grid_->EditMode());
  EXPECT_EQ(grid_->InplaceEditor().Col(), 1);
  EXPECT_EQ(grid_->InplaceEditor().Row(), 1);
  // Typing the three characters in one call reports one change with the whole text, not one per
  // character.
  grid_->InplaceEditor().Type("3.5");
  ClickAt(*grid_, 10, 65);  // column 0, row 3: the edit ends, the next begins
  EXPECT_EQ(grid_->Cells(1, 1), "3.5");
  EXPECT_EQ(changes, (std::vector<std::string>{"3.5"}));
  ASSERT_EQ(done_.size(), 1u);
  EXPECT_EQ(grid_->InplaceEditor().Col(), 0);
  EXPECT_EQ(grid_->InplaceEditor().Row(), 3);
}

// A person's keys: the characters typed reach the open editor, or open the editor of the focused editable
// cell in place of its text; the cell shows what is typed while it is edited, and Enter takes it in.
TEST_F(GridEditTest, TypedKeysGoIntoTheEditorWhichTheCellShows) {
  // Keys are UTF-32, so each character is sent as one WM_CHAR. In the second case "ab" grows to
  // "abc", two backspaces leave "a", and the last key makes "a金".
  struct Case {
    int col;
    bool openFirst;
    std::u32string keys;
    const char* result;
  } cases[] = {
      {1, false, U"8000", "8000"},       // the focused cell's old text is replaced
      {0, true, U"c\b\b金", "a金"},    // the open editor's text goes on
      {7, false, U"12", "9,000.00"},     // a read-only cell keeps its text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    grid_->SetCells(c.col, 1, c.col == 0 ? "ab" : "9,000.00");
    grid_->FocusCell(c.col, 1);
    if (c.openFirst) {
      ASSERT_TRUE(grid_->EditCell(c.col, 1));
    }
    for (char32_t key : c.keys) grid_->Perform(win::WM_CHAR, key, 0);
    // Drawn before Enter, while the typed text is still in the editor and not in the cell.
    const vcl::Surface typing = vcl::RenderToSurface(*grid_);
    grid_->Perform(win::WM_KEYDOWN, win::VK_RETURN, 0);
    EXPECT_EQ(grid_->Cells(c.col, 1), c.result);
    EXPECT_FALSE(grid_->EditMode());
    // Before Enter the cell showed the same text as after it.
    const vcl::Surface taken = vcl::RenderToSurface(*grid_);
    const vcl::TRect cell = grid_->CellRect(c.col, 1);
    int differing = 0;
    // Two pixels along each edge are left out, so only the inside of the cell, 56 x 16 pixels, has
    // to match.
    for (int y = cell.Top + 2; y < cell.Bottom - 2; ++y) {
      for (int x = cell.Left + 2; x < cell.Right - 2; ++x) differing += typing.Pixel(x, y) != taken.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace grid
