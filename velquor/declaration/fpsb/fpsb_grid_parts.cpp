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
void MergeGroups(grid::TAdvStringGrid& grid, const std::vector<std::string>& keys) {
  const int count = static_cast<int>(keys.size());
  int first = 1;
  while (first <= count) {
    int last = first;
    while (last < count && rtl::SameText(keys[static_cast<size_t>(last)], keys[static_cast<size_t>(first) - 1])) ++last;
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
  grid.OnCanEditCell = [rowCount = std::move(rowCount)](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col == 0 && rowCount() > 0;
  };
}

void FillFpsbGrid(grid::TAdvStringGrid& grid, host::IFpsbList* rows) {
  ClearItemGrid(grid);
  const int count = rows != nullptr ? rows->GetCount() : 0;
  grid.SetFixedRows(count > 0 ? 1 : 0);
  if (count == 0) return;
  grid.SetRowCount(count + 1);
  grid.ClearRows(1, count);
  FpsbRowWriter writer;
  std::vector<std::string> groupKeys;
  groupKeys.reserve(static_cast<size_t>(count));
  for (int row = 1; row <= count; ++row) {
    const rtl::ComPtr<host::IFpsbRecord> record = rows->GetRecord(row - 1);
    grid.SetRowHeights(row, kHouseGridRowHeight);
    SetRowCheckBox(grid, 0, row, false);
    grid.SetCells(1, row, std::to_string(row));
    writer.Write(grid, row, *record);
    groupKeys.push_back(FpsbField(record.Get(), "groupKey"));
  }
  MergeGroups(grid, groupKeys);
}

bool FpsbRowTicked(grid::TAdvStringGrid& grid, int row) {
  bool state = false;
  grid.GetCheckBoxState(0, grid.BaseCell(0, row).Y, state);
  return state;
}

bool AnyFpsbRowTicked(grid::TAdvStringGrid& grid, host::IFpsbList* rows) {
  for (int row = 1; rows != nullptr && row <= rows->GetCount(); ++row) {
    if (FpsbRowTicked(grid, row)) return true;
  }
  return false;
}

}  // namespace velquor
