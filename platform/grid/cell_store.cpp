#include "grid/cell_store.h"

#include <algorithm>

#include "rtl/number_text.h"

namespace grid {

void CellStore::SetRowCount(int count) {
  if (count < 0) throw EGridError("Row count cannot be negative");
  cells_.resize(static_cast<size_t>(count) * colCount_);
  heights_.resize(count, -1);
}

void CellStore::SetColCount(int count) {
  if (count < 0) throw EGridError("Column count cannot be negative");
  if (count == colCount_) return;
  std::vector<Cell> cells(static_cast<size_t>(RowCount()) * count);
  int kept = std::min(count, colCount_);
  for (int r = 0; r < RowCount(); ++r) {
    auto from = cells_.begin() + static_cast<ptrdiff_t>(r) * colCount_;
    std::move(from, from + kept, cells.begin() + static_cast<ptrdiff_t>(r) * count);
  }
  cells_ = std::move(cells);
  colCount_ = count;
}

void CellStore::CheckCell(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) {
    throw rtl::EOutOfRange("Cell (" + rtl::IntToStr(col) + ", " + rtl::IntToStr(row) + ") is outside the grid");
  }
}

void CellStore::CheckRows(int row, int count, int limit) const {
  if (count < 0 || row < 0 || row + count > limit) {
    throw rtl::EOutOfRange("Rows " + rtl::IntToStr(row) + " to " + rtl::IntToStr(row + count - 1) +
                           " are outside the grid");
  }
}

Cell& CellStore::At(int col, int row) {
  CheckCell(col, row);
  return cells_[static_cast<size_t>(row) * colCount_ + col];
}

const Cell& CellStore::At(int col, int row) const {
  CheckCell(col, row);
  return cells_[static_cast<size_t>(row) * colCount_ + col];
}

CellExtras& CellStore::Extras(int col, int row) {
  Cell& cell = At(col, row);
  if (!cell.extras) cell.extras = std::make_unique<CellExtras>();
  return *cell.extras;
}

const CellExtras* CellStore::FindExtras(int col, int row) const { return At(col, row).extras.get(); }

void CellStore::DropExtrasIfEmpty(int col, int row) {
  Cell& cell = At(col, row);
  if (cell.extras && cell.extras->Empty()) cell.extras.reset();
}

int& CellStore::Height(int row) {
  CheckRows(row, 1, RowCount());
  return heights_[row];
}

int CellStore::Height(int row) const {
  CheckRows(row, 1, RowCount());
  return heights_[row];
}

void CellStore::InsertRows(int row, int count) {
  CheckRows(row, count, RowCount() + count);
  size_t oldSize = cells_.size();
  cells_.resize(oldSize + static_cast<size_t>(count) * colCount_);
  std::rotate(cells_.begin() + static_cast<ptrdiff_t>(row) * colCount_, cells_.begin() + oldSize, cells_.end());
  heights_.insert(heights_.begin() + row, count, -1);
}

void CellStore::RemoveRows(int row, int count) {
  CheckRows(row, count, RowCount());
  auto first = cells_.begin() + static_cast<ptrdiff_t>(row) * colCount_;
  cells_.erase(first, first + static_cast<ptrdiff_t>(count) * colCount_);
  heights_.erase(heights_.begin() + row, heights_.begin() + row + count);
}

void CellStore::PermuteRows(int first, const std::vector<int>& order) {
  int count = static_cast<int>(order.size());
  CheckRows(first, count, RowCount());
  std::vector<Cell> cells(static_cast<size_t>(count) * colCount_);
  std::vector<int> heights(count);
  auto base = cells_.begin() + static_cast<ptrdiff_t>(first) * colCount_;
  for (int i = 0; i < count; ++i) {
    auto from = base + static_cast<ptrdiff_t>(order[i]) * colCount_;
    std::move(from, from + colCount_, cells.begin() + static_cast<ptrdiff_t>(i) * colCount_);
    heights[i] = heights_[first + order[i]];
  }
  std::move(cells.begin(), cells.end(), base);
  std::copy(heights.begin(), heights.end(), heights_.begin() + first);
}

void CellStore::ClearCells(int firstCol, int firstRow, int lastCol, int lastRow) {
  for (int r = std::max(0, firstRow); r <= lastRow && r < RowCount(); ++r) {
    for (int c = std::max(0, firstCol); c <= lastCol && c < colCount_; ++c) {
      Cell& cell = cells_[static_cast<size_t>(r) * colCount_ + c];
      cell.text.clear();
      cell.extras.reset();
    }
  }
}

}  // namespace grid
