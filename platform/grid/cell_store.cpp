#include "grid/cell_store.h"

#include <algorithm>

#include "rtl/number_text.h"

namespace grid {

void CellStore::SetRowCount(int count) {
  if (count < 0) throw EGridError("Row count cannot be negative");
  size_t old = rows_.size();
  rows_.resize(count);
  for (size_t r = old; r < rows_.size(); ++r) rows_[r].cells.resize(colCount_);
}

void CellStore::SetColCount(int count) {
  if (count < 0) throw EGridError("Column count cannot be negative");
  colCount_ = count;
  for (GridRow& row : rows_) row.cells.resize(count);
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
  return rows_[row].cells[col];
}

const Cell& CellStore::At(int col, int row) const {
  CheckCell(col, row);
  return rows_[row].cells[col];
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

GridRow& CellStore::Row(int row) {
  CheckRows(row, 1, RowCount());
  return rows_[row];
}

const GridRow& CellStore::Row(int row) const {
  CheckRows(row, 1, RowCount());
  return rows_[row];
}

void CellStore::InsertRows(int row, int count) {
  CheckRows(row, count, RowCount() + count);
  std::vector<GridRow> fresh(count);
  for (GridRow& r : fresh) r.cells.resize(colCount_);
  rows_.insert(rows_.begin() + row, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
}

void CellStore::RemoveRows(int row, int count) {
  CheckRows(row, count, RowCount());
  rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
}

void CellStore::ClearCells(int firstCol, int firstRow, int lastCol, int lastRow) {
  for (int r = std::max(0, firstRow); r <= lastRow && r < RowCount(); ++r) {
    for (int c = std::max(0, firstCol); c <= lastCol && c < colCount_; ++c) {
      Cell& cell = rows_[r].cells[c];
      cell.text.clear();
      cell.extras.reset();
    }
  }
}

}  // namespace grid
