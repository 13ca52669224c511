/*
 * Fills and styles a declaration list grid that the caller owns, and answers which rows are
 * ticked. SetUpFpsbCellLook attaches the handlers, FillFpsbGrid replaces the contents, and the
 * tick functions read the boxes the fill created. Neighbouring rows with the same group key share
 * one box, so ticks are read through the merged cell's first row.
 */
#include "velquor/declaration/fpsb_grid_parts.h"

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "velquor/declaration/fpsb_columns.h"
#include "velquor/declaration/item_view_parts.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

// Keys a, A, b, b give two merges in column 0: rows 1 to 2 and rows 3 to 4. A group of one row is
// left as it is.
void MergeGroups(grid::TAdvStringGrid& grid, host::IFpsbList& rows) {
  const int count = rows.GetCount();
  auto key = [&rows](int index) { return FpsbField(rows.GetRecord(index).Get(), "groupKey"); };
  int first = 1;
  while (first <= count) {
    int last = first;
    while (last < count && rtl::SameText(key(last), key(first - 1))) ++last;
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
  // The count is asked for at each edit attempt, so the handler follows later fills. Whatever the
  // function captures must live as long as the handler.
  grid.OnCanEditCell = [rowCount = std::move(rowCount)](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col == 0 && rowCount() > 0;
  };
}

void FillFpsbGrid(grid::TAdvStringGrid& grid, host::IFpsbList* rows) {
  ClearItemGrid(grid);
  const int count = rows != nullptr ? rows->GetCount() : 0;
  grid.SetFixedRows(count > 0 ? 1 : 0);
  // A null or empty list ends here, with the grid cleared and no fixed row.
  if (count == 0) return;
  grid.SetRowCount(count + 1);
  grid.ClearRows(1, count);
  FpsbRowTexts names;
  for (int row = 1; row <= count; ++row) {
    grid.SetRowHeights(row, kHouseGridRowHeight);
    // Boxes start unticked, so a refill drops earlier ticks.
    SetRowCheckBox(grid, 0, row, false);
    const auto texts = names.Texts(*rows->GetRecord(row - 1));
    grid.SetCells(1, row, std::to_string(row));
    for (int col = 2; col < kFpsbColumnCount; ++col) grid.SetCells(col, row, texts[static_cast<size_t>(col)]);
  }
  MergeGroups(grid, *rows);
}

bool FpsbRowTicked(grid::TAdvStringGrid& grid, int row) {
  bool state = false;
  grid.GetCheckBoxState(0, grid.BaseCell(0, row).Y, state);
  return state;
}

// Stops at the first ticked row; a null list gives false.
bool AnyFpsbRowTicked(grid::TAdvStringGrid& grid, host::IFpsbList* rows) {
  for (int row = 1; rows != nullptr && row <= rows->GetCount(); ++row) {
    if (FpsbRowTicked(grid, row)) return true;
  }
  return false;
}

}  // namespace velquor
