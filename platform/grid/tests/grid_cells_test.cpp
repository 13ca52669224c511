/*
 * Exercises the string grid's cell storage and row geometry through its public methods. The first
 * tests follow texts, objects and addresses of cells while rows are inserted, removed, cleared and
 * reused. The later ones check fixed and hidden rows, the sums of row heights, scrolling and the
 * holding back of repaints. Each test makes its own grid, so none depends on another's state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "grid/adv_string_grid.h"
#include "grid_test_support.h"

namespace grid {
namespace {

using testing::Make;

TEST(GridCellsTest, TextsAndObjectsStayWithTheirCellsAcrossRowInsertAndRemove) {
  auto grid = Make<TAdvStringGrid>();
  grid->SetColCount(3);
  grid->SetRowCount(4);
  int a = 1, b = 2;
  grid->SetCells(2, 3, "最后");
  grid->SetCells(0, 1, "first");
  grid->SetObjects(1, 1, &a);
  grid->SetObjects(1, 2, &b);
  EXPECT_EQ(grid->Cells(2, 3), "最后");
  EXPECT_EQ(grid->Objects(1, 1), &a);
  EXPECT_EQ(grid->Objects(0, 0), nullptr);

  // Rows from 1 on move down by two: "first" goes from row 1 to 3, the last text from row 3 to 5.
  grid->InsertRows(1, 2);
  ASSERT_EQ(grid->RowCount(), 6);
  EXPECT_EQ(grid->Cells(0, 1), "");
  EXPECT_EQ(grid->Cells(0, 3), "first");
  EXPECT_EQ(grid->Objects(1, 3), &a);
  EXPECT_EQ(grid->Cells(2, 5), "最后");

  // Takes out the row holding &a, so &b moves up from row 4 to 3.
  grid->RemoveRows(3, 1);
  EXPECT_EQ(grid->Objects(1, 3), &b);
  EXPECT_EQ(grid->Cells(2, 4), "最后");

  // The grid now has columns 0..2 and rows 0..4; removing two rows from row 4 would run past the
  // end.
  EXPECT_THROW(grid->Cells(3, 0), rtl::EOutOfRange);
  EXPECT_THROW(grid->SetCells(0, 5, "x"), rtl::EOutOfRange);
  EXPECT_THROW(grid->RemoveRows(4, 2), rtl::EOutOfRange);
  EXPECT_THROW(grid->InsertRows(-1, 1), rtl::EOutOfRange);
}

// Inserting and removing rows shifts row handles only: no cell of another row is moved (a cell that
// stays where it is keeps its address), so the cost follows the rows changed, not the grid.
TEST(GridCellsTest, RowInsertAndRemoveMoveNoCellOfOtherRows) {
  auto grid = Make<TAdvStringGrid>();
  grid->SetColCount(2);
  grid->SetRowCount(100000);
  grid->SetCells(1, 50000, "middle");
  // Addresses are compared rather than texts, since a moved or copied cell would still read the
  // same.
  const std::string* before = &grid->Cells(0, 10);
  const std::string* middle = &grid->Cells(1, 50000);
  const std::string* last = &grid->Cells(1, 99999);
  grid->InsertRows(20, 3);
  EXPECT_EQ(&grid->Cells(0, 10), before);
  EXPECT_EQ(&grid->Cells(1, 50003), middle);
  EXPECT_EQ(&grid->Cells(1, 100002), last);
  grid->RemoveRows(20, 3);
  grid->RemoveRows(5, 1);
  // Three rows in, then three and one out: every row below them ends one higher than it began.
  EXPECT_EQ(&grid->Cells(1, 49999), middle);
  EXPECT_EQ(grid->Cells(1, 49999), "middle");
  EXPECT_EQ(&grid->Cells(1, 99998), last);
}

TEST(GridCellsTest, ClearingKeepsWhatItShould) {
  auto grid = Make<TAdvStringGrid>();
  grid->SetColCount(2);
  grid->SetRowCount(3);
  // With one fixed row and one fixed column, only cells (1,1) and (1,2) are normal ones.
  grid->SetFixedRows(1);
  grid->SetFixedCols(1);
  auto fill = [&] {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) grid->SetCells(c, r, "x");
    grid->AddCheckBox(1, 2, true);
  };
  fill();
  grid->ClearNormalCells();
  EXPECT_EQ(grid->Cells(0, 0), "x");
  EXPECT_EQ(grid->Cells(1, 0), "x");  // fixed row
  EXPECT_EQ(grid->Cells(0, 2), "x");  // fixed column
  EXPECT_EQ(grid->Cells(1, 1), "");
  EXPECT_FALSE(grid->HasCheckBox(1, 2));

  // Filled again, as the clearing above took the texts and the check box this part looks at.
  fill();
  grid->ClearRows(1, 1);
  EXPECT_EQ(grid->Cells(0, 1), "");
  EXPECT_EQ(grid->Cells(0, 2), "x");
  EXPECT_TRUE(grid->HasCheckBox(1, 2));

  grid->Clear();
  EXPECT_EQ(grid->Cells(0, 0), "");
  // Clearing empties the cells but keeps the rows.
  EXPECT_EQ(grid->RowCount(), 3);
}

// A grid refilled after shrinking reuses the rows it dropped: a reused row shows nothing it held, in
// every way a row can hold something, whether it is read, written or grown wider first.
TEST(GridCellsTest, ARowReusedAfterShrinkingShowsNothingItHeld) {
  auto grid = Make<TAdvStringGrid>();
  grid->SetColCount(3);
  grid->SetRowCount(5);
  int object = 1;
  // Gives rows 1..4 something of each kind a row can hold. Row 0 is left out because it stays when
  // the grid shrinks to one row, and expectEmpty skips it too.
  auto fill = [&] {
    for (int r = 1; r < 5; ++r) {
      for (int c = 0; c < 3; ++c) grid->SetCells(c, r, "old " + std::to_string(c) + "," + std::to_string(r));
      grid->AddCheckBox(0, r, true);
      grid->SetRowHeights(r, 40);
    }
    grid->SetObjects(1, 2, &object);
    grid->AddImageIdx(2, 3, 4);
    grid->AddRadioButton(2, 4, true);
    grid->MergeCells(1, 3, 2, 2);
  };
  auto expectEmpty = [&](const char* step) {
    // Names the pass in a failure message, as all four share these checks.
    SCOPED_TRACE(step);
    for (int r = 1; r < 5; ++r) {
      EXPECT_EQ(grid->RowHeights(r), grid->DefaultRowHeight());
      for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(grid->Cells(c, r), "");
        EXPECT_FALSE(grid->HasCheckBox(c, r));
        EXPECT_FALSE(grid->HasRadioButton(c, r));
        EXPECT_FALSE(grid->IsMergedCell(c, r));
        EXPECT_EQ(grid->Objects(c, r), nullptr);
        EXPECT_EQ(grid->ImageIdx(c, r), -1);
        // A cell outside any merge spans one column and one row.
        EXPECT_EQ(grid->CellSpan(c, r), (TGridCoord{1, 1}));
      }
    }
  };

  fill();
  grid->SetRowCount(1);
  grid->SetRowCount(5);
  expectEmpty("read");

  fill();
  grid->SetRowCount(1);
  grid->SetRowCount(5);
  // Writes into reused rows before anything reads them; the neighbours of the written cells must
  // still come out blank.
  grid->SetCells(1, 4, "new");
  grid->AddCheckBox(0, 3, false);
  EXPECT_EQ(grid->Cells(0, 4), "");
  EXPECT_EQ(grid->Cells(2, 4), "");
  EXPECT_FALSE(grid->HasRadioButton(2, 4));
  EXPECT_EQ(grid->Cells(1, 4), "new");
  bool state = true;
  EXPECT_TRUE(grid->GetCheckBoxState(0, 3, state));
  // The box was checked in the old row; the new one must show its own state.
  EXPECT_FALSE(state);
  EXPECT_EQ(grid->CellSpan(1, 3), (TGridCoord{1, 1}));
  grid->MergeCells(1, 3, 2, 2);  // the old merge is gone: a new one fits where it was
  // Asked at the merge's far corner, the span is that of the whole merge.
  EXPECT_EQ(grid->CellSpan(2, 4), (TGridCoord{2, 2}));
  grid->SplitCells(1, 3);
  // Takes back what this pass wrote, so that the common check applies.
  grid->SetCells(1, 4, "");
  grid->RemoveCheckBox(0, 3);
  expectEmpty("written");

  fill();
  grid->SetRowCount(1);
  grid->SetRowCount(5);
  // Widens the reused rows before any read; the added column must be blank as well.
  grid->SetColCount(4);
  EXPECT_EQ(grid->Cells(3, 4), "");
  grid->SetColCount(3);
  expectEmpty("widened");

  fill();
  // The same through the other pair of calls, which drop and add rows at a given place.
  grid->RemoveRows(1, 4);
  grid->InsertRows(1, 4);
  expectEmpty("removed and inserted");
}

TEST(GridCellsTest, FixedRowsMustLeaveARowAndFollowAShrinkingGrid) {
  auto grid = Make<TAdvStringGrid>();
  grid->SetRowCount(2);
  grid->SetFixedRows(1);
  // Two fixed rows of two would leave no row to scroll.
  EXPECT_THROW(grid->SetFixedRows(2), EGridError);
  grid->SetRowCount(1);
  // One row is left, so the fixed row gives way.
  EXPECT_EQ(grid->FixedRows(), 0);
  grid->SetRowCount(0);
  EXPECT_EQ(grid->RowCount(), 0);
  EXPECT_THROW(grid->SetRowCount(-1), EGridError);
}

TEST(GridCellsTest, HiddenRowsAndColumnsTakeNoRoom) {
  auto grid = Make<TAdvStringGrid>();
  grid->SetBounds(0, 0, 400, 200);
  grid->SetColCount(4);
  grid->SetRowCount(5);
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  grid->SetDefaultColWidth(50);
  grid->SetDefaultRowHeight(20);
  grid->SetColWidths(1, 70);

  grid->HideColumn(1);
  EXPECT_TRUE(grid->IsHiddenColumn(1));
  // Hidden, the column answers 0, yet its 70 is remembered for UnHideColumn below.
  EXPECT_EQ(grid->ColWidths(1), 0);
  grid->SetRowHeights(2, 0);
  EXPECT_TRUE(grid->IsHiddenRow(2));
  EXPECT_EQ(grid->CellRect(1, 1), vcl::TRect{});
  EXPECT_EQ(grid->CellRect(0, 2), vcl::TRect{});
  // Column 2 now starts where column 1 did; row 3 where row 2 did.
  EXPECT_EQ(grid->CellRect(2, 3), (vcl::TRect{50, 40, 100, 60}));
  EXPECT_EQ(grid->MouseCoord(55, 45), (TGridCoord{2, 3}));

  grid->UnHideColumn(1);
  EXPECT_EQ(grid->ColWidths(1), 70);
  // Column 1 is back with its 70, so column 2 starts at 50 + 70 = 120.
  EXPECT_EQ(grid->CellRect(2, 3), (vcl::TRect{120, 40, 170, 60}));
  EXPECT_EQ(grid->MouseCoord(395, 45), (TGridCoord{-1, -1}));  // right of the last column
  EXPECT_THROW(grid->HideColumn(4), rtl::EOutOfRange);
}

// The rows' heights added up, as the vertical bar measures the grid: set, hidden and default heights, and
// a range reaching past the rows.
TEST(GridCellsTest, RowsHeightAddsTheHeightsShown) {
  auto grid = Make<TAdvStringGrid>();
  grid->SetRowCount(5);
  grid->SetDefaultRowHeight(20);
  grid->SetRowHeights(1, 35);
  grid->SetRowHeights(3, 0);
  struct Case {
    int from, to, height;
  } const cases[] = {{0, 5, 20 + 35 + 20 + 0 + 20}, {1, 2, 35}, {3, 4, 0}, {2, 2, 0}, {-2, 1, 20}, {4, 9, 20}};
  for (const Case& c : cases) EXPECT_EQ(grid->RowsHeight(c.from, c.to), c.height) << c.from << ".." << c.to;
  grid->SetDefaultRowHeight(10);
  // Only rows 0, 2 and 4 follow the new default; the 35 and the hidden row's 0 are their own.
  EXPECT_EQ(grid->RowsHeight(0, 5), 10 + 35 + 10 + 0 + 10);
}

// The sums are kept across edits rather than walked: after each of many random edits of rows and heights,
// every range still adds up to the heights of its rows one by one.
TEST(GridCellsTest, RowsHeightFollowsEveryEditOfRowsAndHeights) {
  auto grid = Make<TAdvStringGrid>();
  grid->SetColCount(1);
  grid->SetRowCount(30);
  // A fixed seed gives the same edits in every run, so a failing step can be repeated.
  std::mt19937 random(7);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 300; ++step) {
    const int rows = grid->RowCount();
    switch (below(8)) {
      case 0: grid->SetRowCount(rows + 1 + below(5)); break;
      case 1: grid->SetRowCount(std::max(2, rows - 1 - below(5))); break;
      case 2: grid->InsertRows(below(rows + 1), 1 + below(3)); break;
      case 3: grid->RemoveRows(below(rows - 1), 1); break;
      case 4: grid->SetDefaultRowHeight(10 + below(20)); break;
      case 5:
        // Random texts make the sort shuffle the rows, and their heights have to move with them.
        for (int r = 0; r < grid->RowCount(); ++r) grid->SetCells(0, r, std::to_string(below(1000)));
        grid->SortByColumn(0);
        break;
      // Cases 6 and 7 both land here; about a quarter of these heights are 0, which hides the row.
      default: grid->SetRowHeights(below(rows), below(4) == 0 ? 0 : below(60)); break;
    }
    const int count = grid->RowCount();
    for (int pair = 0; pair < 6; ++pair) {
      // The first pair is the whole grid, the other five are random ranges, empty ones included.
      int from = 0, to = count;
      if (pair > 0) {
        from = below(count + 1);
        to = below(count + 1);
        if (from > to) std::swap(from, to);
      }
      int walked = 0;
      // The reference value, taken row by row without the kept sums.
      for (int r = from; r < to; ++r) walked += grid->RowHeights(r);
      ASSERT_EQ(grid->RowsHeight(from, to), walked) << "step " << step << ", rows " << from << ".." << to;
    }
  }
}

TEST(GridCellsTest, ScrollingKeepsFixedRowsAndBringsARowIntoView) {
  auto grid = Make<TAdvStringGrid>();
  grid->SetBounds(0, 0, 200, 100);  // header 20 + four rows of 20
  grid->SetColCount(2);
  grid->SetRowCount(50);
  grid->SetDefaultRowHeight(20);
  EXPECT_EQ(grid->VisibleRowCount(), 4);
  grid->ScrollInView(0, 10);
  // Scrolls only as far as needed for row 10 to be the last one wholly shown.
  EXPECT_EQ(grid->TopRow(), 7);  // rows 7..10 fill the page
  EXPECT_EQ(grid->CellRect(1, 10).Top, 80);
  EXPECT_EQ(grid->CellRect(1, 0).Top, 0);
  // Row 6 has scrolled out above the page and has no place on screen.
  EXPECT_EQ(grid->CellRect(1, 6), vcl::TRect{});
  // The fixed row ends at 20, so y = 25 falls in the first scrolled row, now row 7.
  EXPECT_EQ(grid->MouseCoord(70, 25), (TGridCoord{1, 7}));
  grid->ScrollInView(0, 3);
  // A row above the page becomes the top row.
  EXPECT_EQ(grid->TopRow(), 3);
  grid->SelectRows(20, 3);
  EXPECT_EQ(grid->Row(), 20);
  // Three rows from 20 on are selected: 20, 21 and 22.
  EXPECT_TRUE(grid->IsSelected(1, 22));
  EXPECT_FALSE(grid->IsSelected(1, 23));
  EXPECT_EQ(grid->TopRow(), 17);  // rows 17..20 fill the page
}

TEST(GridCellsTest, AnUpdateBracketHoldsRepaintsUntilTheOutermostEnd) {
  auto grid = Make<TAdvStringGrid>();
  // Starts from a known state, so that a paint request seen later comes from the edits below.
  grid->ClearNeedsPaint();
  grid->BeginUpdate();
  grid->BeginUpdate();
  grid->SetRowCount(100);
  grid->SetCells(1, 50, "x");
  // Closes only the inner bracket, so the edits must stay unannounced.
  grid->EndUpdate();
  EXPECT_FALSE(grid->NeedsPaint());
  grid->EndUpdate();
  EXPECT_TRUE(grid->NeedsPaint());
}

}  // namespace
}  // namespace grid
