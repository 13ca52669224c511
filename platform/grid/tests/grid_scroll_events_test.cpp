// Top-left changes, column sizing by the header border (refusable), and whether the vertical bar shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "grid_test_support.h"

namespace grid {
namespace {

using testing::Make;

// Columns of 50 (one fixed), rows of 20 (one fixed), in 200 x 100.
class GridScrollEventsTest : public ::testing::Test {
protected:
  void SetUp() override {
    grid_ = Make<TAdvStringGrid>();
    grid_->SetBounds(0, 0, 200, 100);
    grid_->SetColCount(6);
    grid_->SetRowCount(10);
    grid_->SetDefaultColWidth(50);
    grid_->SetDefaultRowHeight(20);
    grid_->OnTopLeftChanged = [this](vcl::TObject*) { ++topLeftChanges_; };
  }
  // Presses on x0 in the header, moves to x1 and lets go there.
  void DragHeader(int x0, int x1) {
    testing::MouseDownAt(*grid_, x0, 10);
    testing::MoveTo(*grid_, (x0 + x1) / 2, 10);
    testing::MoveTo(*grid_, x1, 10);
    grid_->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(x1, 10));
  }
  testing::Owned<TAdvStringGrid> grid_;
  int topLeftChanges_ = 0;
};

TEST_F(GridScrollEventsTest, TopLeftChangedFiresOnlyWhenTheTopRowOrLeftColumnMoves) {
  grid_->SetCells(1, 1, "a");  // no scrolling
  grid_->SetTopRow(3);
  grid_->SetTopRow(3);
  EXPECT_EQ(topLeftChanges_, 1);
  grid_->ScrollInView(5, 3);
  EXPECT_EQ(grid_->LeftCol(), 3);
  EXPECT_EQ(topLeftChanges_, 2);
  grid_->BeginUpdate();
  grid_->SetLeftCol(1);
  grid_->SetLeftCol(2);
  grid_->EndUpdate();
  EXPECT_EQ(topLeftChanges_, 4);  // inside an update each move is told as well
}

TEST_F(GridScrollEventsTest, AHeaderBorderDragResizesUnlessRefused) {
  std::vector<std::string> seen;
  grid_->OnColumnSizing = [&](vcl::TObject*, int col, int width, bool& allow) {
    seen.push_back(std::to_string(col) + ":" + std::to_string(width));
    allow = col != 2;
  };
  int sized = 0;
  grid_->OnColumnSize = [&](vcl::TObject*, int) { ++sized; };
  DragHeader(100, 80);  // without goColSizing nothing sizes
  EXPECT_TRUE(seen.empty());

  TGridOptions options = grid_->Options();
  grid_->SetOptions(options.Include(goColSizing));
  DragHeader(99, 120);  // column 1's border (its right edge at 100)
  EXPECT_EQ(grid_->ColWidths(1), 70);
  EXPECT_EQ(sized, 2);
  DragHeader(170, 130);  // column 2's border, now at 170: refused
  EXPECT_EQ(grid_->ColWidths(2), 50);
  EXPECT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "2:10");  // its left at 50 + 70
  EXPECT_EQ(sized, 2);
  DragHeader(140, 150);  // the middle of a header is no border
  EXPECT_EQ(grid_->ColWidths(2), 50);
}

TEST_F(GridScrollEventsTest, TheVerticalBarShowsWhenRowsOverflowAndBarsAllowIt) {
  EXPECT_TRUE(grid_->VertScrollBarVisible());  // 10 rows of 20 in 100
  grid_->SetScrollBars(vcl::ssHorizontal);
  EXPECT_FALSE(grid_->VertScrollBarVisible());
  grid_->SetScrollBars(vcl::ssBoth);
  grid_->SetRowCount(5);
  EXPECT_FALSE(grid_->VertScrollBarVisible());  // exactly fits
}

}  // namespace
}  // namespace grid
