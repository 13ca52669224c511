/*
 * Finds runs of equal keys with a cursor that moves one row per call: checkGrid resets it, then
 * each MergeNext reads the following row, so that row's key cells must be filled before the call.
 */
#include "velquor/widgets/grid_col_merge.h"

#include "grid/adv_string_grid.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace velquor {

void TGridColMerge::checkGrid(grid::TAdvStringGrid* grid, std::vector<int> keyColumns) {
  grid_ = grid;
  keyColumns_ = std::move(keyColumns);
  startRow_ = 1;
  lastKey_.clear();
  rowCounter_ = 0;
  if (grid_ != nullptr && grid_->RowCount() > 1) grid_->ClearRows(1, grid_->RowCount() - 1);
}

std::string TGridColMerge::BuildRowKey(int row) const {
  std::string key;
  for (int col : keyColumns_) key += grid_->Cells(col, row) + "_";
  return key;
}

void TGridColMerge::MergeNext(const std::vector<int>& mergedColumns) {
  if (grid_ == nullptr) throw rtl::Exception("TGridColMerge请先执行checkGrid");
  ++rowCounter_;
  const std::string key = BuildRowKey(rowCounter_);
  if (rowCounter_ == 1) {
    lastKey_ = key;
  } else if (!rtl::SameText(key, lastKey_)) {
    // The new row is not part of the run that ended: keys A, A, B in rows 1 to 3 give a span of 3
    // - 1 = 2 from row 1.
    MergeRun(mergedColumns, rowCounter_ - startRow_);
    startRow_ = rowCounter_;
    lastKey_ = key;
    return;
  }
  if (rowCounter_ >= grid_->RowCount() - 1) MergeRun(mergedColumns, rowCounter_ - startRow_ + 1);
}

void TGridColMerge::MergeRun(const std::vector<int>& mergedColumns, int span) {
  if (span <= 1) return;
  for (int col : mergedColumns) grid_->MergeCells(col, startRow_, 1, span);
}

}  // namespace velquor
