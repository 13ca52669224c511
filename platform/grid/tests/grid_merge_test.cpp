#include <gtest/gtest.h>

#include "grid/adv_string_grid.h"
#include "grid_test_support.h"

namespace grid {
namespace {

using testing::Make;

class GridMergeTest : public ::testing::Test {
protected:
  void SetUp() override {
    grid_ = Make<TAdvStringGrid>();
    grid_->SetBounds(0, 0, 300, 200);
    grid_->SetColCount(5);
    grid_->SetRowCount(8);
    grid_->SetFixedCols(0);
    grid_->SetDefaultColWidth(50);
    grid_->SetDefaultRowHeight(20);
  }
  testing::Owned<TAdvStringGrid> grid_;
};

// A view refills its page: the cleared rows keep no merge or check box and take the next page's shapes.
TEST_F(GridMergeTest, ClearedRowsForgetTheirMergesAndTakeNewOnes) {
  grid_->MergeCells(0, 1, 1, 3);
  grid_->MergeCells(1, 1, 2, 1);
  grid_->AddCheckBox(0, 1, true);
  grid_->ClearRows(1, 3);
  for (int r = 1; r <= 3; ++r) {
    for (int c = 0; c <= 2; ++c) {
      EXPECT_FALSE(grid_->IsMergedCell(c, r)) << c << "," << r;
      EXPECT_EQ(grid_->BaseCell(c, r), (TGridCoord{c, r}));
    }
  }
  EXPECT_FALSE(grid_->HasCheckBox(0, 1));
  grid_->MergeCells(0, 2, 2, 2);
  EXPECT_EQ(grid_->BaseCell(1, 3), (TGridCoord{0, 2}));
  EXPECT_EQ(grid_->CellSpan(1, 3), (TGridCoord{2, 2}));
  EXPECT_FALSE(grid_->IsMergedCell(0, 1));
  EXPECT_EQ(grid_->CellRect(1, 3), (vcl::TRect{0, 40, 100, 80}));
}

TEST_F(GridMergeTest, EveryCellOfAMergeLeadsToItsBase) {
  grid_->MergeCells(1, 2, 1, 3);  // a vertical run in column 1
  grid_->MergeCells(2, 0, 3, 1);  // a header span over columns 2..4
  for (int r = 2; r <= 4; ++r) {
    EXPECT_TRUE(grid_->IsMergedCell(1, r));
    EXPECT_EQ(grid_->BaseCell(1, r), (TGridCoord{1, 2}));
    EXPECT_EQ(grid_->CellSpan(1, r), (TGridCoord{1, 3}));
  }
  EXPECT_TRUE(grid_->IsBaseCell(1, 2));
  EXPECT_FALSE(grid_->IsBaseCell(1, 3));
  EXPECT_FALSE(grid_->IsMergedCell(1, 5));
  EXPECT_EQ(grid_->BaseCell(4, 0), (TGridCoord{2, 0}));
  EXPECT_EQ(grid_->BaseCell(1, 5), (TGridCoord{1, 5}));
  // The whole merge shows as one rectangle, from any of its cells.
  EXPECT_EQ(grid_->CellRect(1, 4), (vcl::TRect{50, 40, 100, 100}));
  EXPECT_EQ(grid_->CellRect(3, 0), (vcl::TRect{100, 0, 250, 20}));
  // The mouse finds the cell under it; the base is one step away.
  EXPECT_EQ(grid_->MouseCoord(60, 85), (TGridCoord{1, 4}));
}

TEST_F(GridMergeTest, OverlapsAndSpansOutsideTheGridAreRefused) {
  grid_->MergeCells(1, 1, 2, 2);
  EXPECT_THROW(grid_->MergeCells(2, 2, 2, 1), EGridError);
  EXPECT_THROW(grid_->MergeCells(0, 0, 2, 2), EGridError);
  EXPECT_THROW(grid_->MergeCells(4, 0, 2, 1), EGridError);
  EXPECT_THROW(grid_->MergeCells(0, 6, 1, 3), EGridError);
  EXPECT_THROW(grid_->MergeCells(0, 0, 0, 1), EGridError);
  grid_->MergeCells(1, 1, 2, 2);  // the same merge again changes nothing
  EXPECT_EQ(grid_->CellSpan(2, 2), (TGridCoord{2, 2}));
}

TEST_F(GridMergeTest, SplittingFromAnyCellUndoesTheMergeAndKeepsTheRest) {
  grid_->MergeCells(0, 3, 1, 2);
  grid_->AddCheckBox(0, 3, true);
  grid_->SetCells(0, 3, "kept");
  grid_->SplitCells(0, 4);
  EXPECT_FALSE(grid_->IsMergedCell(0, 3));
  EXPECT_FALSE(grid_->IsMergedCell(0, 4));
  EXPECT_EQ(grid_->CellSpan(0, 3), (TGridCoord{1, 1}));
  EXPECT_TRUE(grid_->HasCheckBox(0, 3));
  EXPECT_EQ(grid_->Cells(0, 3), "kept");
  grid_->MergeCells(0, 3, 1, 2);  // free again
  EXPECT_TRUE(grid_->IsMergedCell(0, 4));
}

TEST_F(GridMergeTest, RemovingTheBaseRowLeavesSingleCells) {
  grid_->MergeCells(0, 2, 1, 3);
  grid_->RemoveRows(2, 1);
  EXPECT_FALSE(grid_->IsMergedCell(0, 2));
  EXPECT_EQ(grid_->BaseCell(0, 3), (TGridCoord{0, 3}));
  EXPECT_EQ(grid_->CellRect(0, 2), (vcl::TRect{0, 40, 50, 60}));
  grid_->MergeCells(0, 2, 1, 2);  // the cells are free again
  EXPECT_EQ(grid_->BaseCell(0, 3), (TGridCoord{0, 2}));
}

TEST_F(GridMergeTest, AMergedCheckBoxAnswersClicksOnAnyOfItsRows) {
  grid_->MergeCells(0, 2, 1, 3);
  grid_->AddCheckBox(0, 2, false);
  grid_->OnGetAlignment = [](vcl::TObject*, int, int, TAlignment& h, TVAlignment&) { h = taCenter; };
  bool changed = false;
  grid_->OnCheckBoxChange = [&](vcl::TObject*, int col, int row, bool state) {
    changed = col == 0 && row == 2 && state;
  };
  // The merge covers y 40..99; its mark (13 x 13) is centred: x 18..30, y 40 + (59 - 13) / 2 = 63..75.
  testing::ClickAt(*grid_, 24, 69);
  EXPECT_TRUE(changed);
  bool state = false;
  EXPECT_TRUE(grid_->GetCheckBoxState(0, 2, state));
  EXPECT_TRUE(state);
}

}  // namespace
}  // namespace grid
