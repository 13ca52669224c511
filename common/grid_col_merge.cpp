/*
 * Merges runs of equal-keyed grid rows in a single pass while the rows are being filled. CheckGrid
 * resets the pass; each MergeNext call then advances a row counter and compares that row's key
 * with the current run's. Only the run's start and key are remembered, so a skipped or repeated
 * call shifts the rows being compared.
 */
#include "common/grid_col_merge.h"

#include "grid/adv_string_grid.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace common {

TColMerge::TColMerge(TPassClears clears, std::string ownerName) : clears_(clears), ownerName_(std::move(ownerName)) {}

void TColMerge::CheckGrid(grid::TAdvStringGrid& grid, std::vector<int> keyColumns) {
  grid_ = &grid;
  keyColumns_ = std::move(keyColumns);
  OnGetRowKey = nullptr;
  runStart_ = 1;
  currentKey_.clear();
  rowCounter_ = 0;
  ClearDataRows();
}

void TColMerge::ClearDataRows() const {
  if (clears_ == TPassClears::WholeRows) {
    if (grid_->RowCount() > 1) grid_->ClearRows(1, grid_->RowCount() - 1);
    return;
  }
  for (int row = 1; row < grid_->RowCount(); ++row) {
    for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, std::string());
  }
}

void TColMerge::RowKey(int row, std::string& key) const {
  key.clear();
  if (OnGetRowKey) {
    OnGetRowKey(row, key);
    return;
  }
  for (int col : keyColumns_) {
    key += grid_->Cells(col, row);
    // The separator keeps column borders apart: "a", "bc" gives "a_bc_" and "ab", "c" gives
    // "ab_c_", not one shared key.
    key += '_';
  }
}

void TColMerge::MergeRun(const std::vector<int>& mergeColumns, int rows) const {
  if (rows <= 1) return;
  for (int col : mergeColumns) grid_->MergeCells(col, runStart_, 1, rows);
}

void TColMerge::MergeNext(const std::vector<int>& mergeColumns) {
  if (!grid_) throw rtl::Exception(ownerName_ + "请先执行checkGrid");
  const int row = ++rowCounter_;
  if (row == 1) {
    RowKey(1, currentKey_);
    return;
  }
  RowKey(row, rowKey_);
  if (!rtl::SameText(rowKey_, currentKey_)) {
    // With rows 1 to 3 alike and row 4 different, the run is 4 - 1 = 3 rows; the new row is not
    // part of it.
    MergeRun(mergeColumns, row - runStart_);
    runStart_ = row;
    std::swap(currentKey_, rowKey_);
  } else if (row >= grid_->RowCount() - 1) {
    // Here the last row belongs to the run, hence the + 1: a run starting at row 4 and ending at
    // row 5 has 2 rows.
    MergeRun(mergeColumns, row - runStart_ + 1);
  }
}

TColMerge& GetColMerge() {
  // Destroyed with the plug-in that holds it, so an unload leaves nothing behind.
  static TColMerge shared;
  return shared;
}

}  // namespace common
