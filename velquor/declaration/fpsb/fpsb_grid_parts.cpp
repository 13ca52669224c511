/*
 * Fills a grid from a list of lines and reads back which rows are ticked. Row 0 is the header and
 * line i stands in grid row i + 1, a shift that filling, merging and reading all rely on.
 * SetUpFpsbCellLook installs the handlers, FillFpsbGrid rewrites the rows, and the tick functions
 * then resolve a merged row to the cell that carries its box.
 */
#include "velquor/declaration/fpsb/fpsb_grid_parts.h"

#include <string>
#include <vector>

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "velquor/declaration/fpsb/fpsb_columns.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

// Consecutive rows whose group keys agree, case aside, share the first row's check box.
void MergeFpsbGroups(grid::TAdvStringGrid& grid, const std::vector<FpsbLine>& lines) {
  const int count = static_cast<int>(lines.size());
  int first = 1;
  while (first <= count) {
    const std::string& key = lines[static_cast<size_t>(first) - 1].groupKey;
    // As lines count from 0, lines[last] is the row after last. With the keys A, a, B the first
    // pass reaches row 2 and merges rows 1 and 2; row 3 stands alone and is not merged.
    int last = first;
    while (last < count && rtl::SameText(lines[static_cast<size_t>(last)].groupKey, key)) ++last;
    if (last > first) grid.MergeCells(0, first, 1, last - first + 1);
    first = last + 1;
  }
}

}  // namespace

void SetUpFpsbCellLook(grid::TAdvStringGrid& grid, std::function<int()> rowCount) {
  grid.OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0) h = vcl::taCenter;
    else if (col >= kFpsbFirstAmountColumn && col <= kFpsbLastAmountColumn) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid.OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  // The handler keeps the callable, not a number, so whatever it refers to must live as long as
  // the grid uses the handler.
  grid.OnCanEditCell = [rowCount = std::move(rowCount)](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col == 0 && rowCount() > 0;
  };
}

void FillFpsbGrid(grid::TAdvStringGrid& grid, const std::vector<FpsbLine>& lines) {
  ClearItemGrid(grid);
  const int count = static_cast<int>(lines.size());
  grid.SetFixedRows(count > 0 ? 1 : 0);
  if (count == 0) return;
  grid.SetRowCount(count + 1);
  grid.ClearRows(1, count);
  FpsbRowWriter writer;
  std::string number;
  for (int row = 1; row <= count; ++row) {
    grid.SetRowHeights(row, kHouseGridRowHeight);
    // Every row starts unticked, so ticks do not survive a refill.
    SetRowCheckBox(grid, 0, row, false);
    number = std::to_string(row);
    grid.SetCells(1, row, number);
    writer.Write(grid, row, lines[static_cast<size_t>(row) - 1]);
  }
  MergeFpsbGroups(grid, lines);
}

bool FpsbRowTicked(grid::TAdvStringGrid& grid, int row) {
  bool state = false;
  // BaseCell leads from a row inside a merged group to the group's first row: with rows 4 to 6
  // merged, asking for 6 reads the box of 4, so the group's rows count as ticked together.
  grid.GetCheckBoxState(0, grid.BaseCell(0, row).Y, state);
  return state;
}

bool AnyFpsbRowTicked(grid::TAdvStringGrid& grid, int rowCount) {
  for (int row = 1; row <= rowCount; ++row) {
    if (FpsbRowTicked(grid, row)) return true;
  }
  return false;
}

}  // namespace velquor
