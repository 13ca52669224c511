/*
 * Drives a string grid with synthetic mouse messages and a key press, then checks which cell the
 * grid reports. The fixture builds a fresh grid for each test, and pixel positions in the tests
 * follow from its sizes. Cell events pass row before column, while FocusCell, CellHint and
 * TGridCoord take column first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "grid_test_support.h"

namespace grid {
namespace {

using testing::Make;

// Columns of 50 (one fixed), rows of 20 (one fixed).
class GridMouseTest : public ::testing::Test {
protected:
  void SetUp() override {
    grid_ = Make<TAdvStringGrid>();
    // Ten rows of 20 overflow the height of 100, so the bar shows and takes 17 of the 217 pixels,
    // leaving 200 for four columns of 50.
    grid_->SetBounds(0, 0, 217, 100);  // the four columns beside the vertical bar
    grid_->SetColCount(4);
    grid_->SetRowCount(10);
    grid_->SetDefaultColWidth(50);
    grid_->SetDefaultRowHeight(20);
  }
  testing::Owned<TAdvStringGrid> grid_;
};

TEST_F(GridMouseTest, ClicksAndDoubleClicksNameRowThenColumn) {
  std::vector<std::string> events;
  grid_->OnClickCell = [&](vcl::TObject*, int row, int col) {
    events.push_back("click r" + std::to_string(row) + " c" + std::to_string(col));
  };
  grid_->OnDblClickCell = [&](vcl::TObject*, int row, int col) {
    events.push_back("dbl r" + std::to_string(row) + " c" + std::to_string(col));
  };
  testing::ClickAt(*grid_, 120, 50);
  EXPECT_EQ(grid_->Row(), 2);
  EXPECT_EQ(grid_->Col(), 2);
  // The helper sends a full click, then the double-click message and a second release, so a click
  // is reported on both sides of the double click.
  testing::DblClickAt(*grid_, 160, 70);
  EXPECT_EQ(events, (std::vector<std::string>{"click r2 c2", "click r3 c3", "dbl r3 c3", "click r3 c3"}));
  // A press and a release over different cells is no click.
  events.clear();
  testing::MouseDownAt(*grid_, 60, 30);
  grid_->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(110, 30));
  EXPECT_TRUE(events.empty());
}

TEST_F(GridMouseTest, TheCursorAndHintFollowTheCellUnderThePointer) {
  grid_->OnGetCellCursor = [](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (row == 1 && col == 2) cursor = vcl::crHandPoint;
  };
  grid_->OnGetCellHint = [](vcl::TObject*, int row, int col, std::string& hint) {
    hint = std::to_string(row) + "/" + std::to_string(col);
  };
  TGridCoord seen;
  grid_->OnMouseMove = [&](vcl::TObject*, vcl::TShiftState, int x, int y) { seen = grid_->MouseCoord(x, y); };
  testing::MoveTo(*grid_, 110, 25);
  EXPECT_EQ(grid_->Cursor(), vcl::crHandPoint);
  EXPECT_EQ(seen, (TGridCoord{2, 1}));
  // The handler leaves the cursor alone for this cell, so the hand must not linger from the last
  // one.
  testing::MoveTo(*grid_, 60, 25);
  EXPECT_EQ(grid_->Cursor(), vcl::crDefault);
  EXPECT_EQ(grid_->CellHint(3, 4), "4/3");
}

TEST_F(GridMouseTest, ArrowKeysSkipHiddenRows) {
  grid_->FocusCell(1, 2);
  // A height of zero hides row 3, so Down from row 2 lands on 4.
  grid_->SetRowHeights(3, 0);
  uint16_t down = 0x28;
  grid_->DoKeyDown(down, {});
  EXPECT_EQ(grid_->Row(), 4);
}

}  // namespace
}  // namespace grid
