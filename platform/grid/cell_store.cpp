#include "grid/cell_store.h"

#include <algorithm>

#include "rtl/number_text.h"

namespace grid {

CellStore::Row CellStore::NewRow() {
  if (spares_.empty()) return Row{std::make_unique<Cell[]>(colCount_), -1, false};
  Row row = std::move(spares_.back());
  spares_.pop_back();
  row.height = -1;
  row.stale = true;
  return row;
}

void CellStore::KeepSpare(Row row) { spares_.push_back(std::move(row)); }

// Texts keep their buffers and extras their records, emptied, for the texts and marks written next.
void CellStore::Empty(Row& row) {
  for (Cell* cell = row.cells.get(); cell != row.cells.get() + colCount_; ++cell) {
    cell->text.clear();
    if (cell->extras) *cell->extras = CellExtras{};
  }
  row.stale = false;
}

const Cell& CellStore::EmptyCell() {
  static const Cell empty;
  return empty;
}

void CellStore::SetRowCount(int count) {
  if (count < 0) throw EGridError("Row count cannot be negative");
  if (count == RowCount()) return;
  while (RowCount() > count) {
    KeepSpare(std::move(rows_.back()));
    rows_.pop_back();
  }
  // No exact reserve: views that add one row at a time would move every row on each add.
  while (RowCount() < count) rows_.push_back(NewRow());
  // Summed again at the next paint, not row by row here: a view refills its rows far more often than it paints.
  heightSums_.Invalidate();
}

void CellStore::SetColCount(int count) {
  if (count < 0) throw EGridError("Column count cannot be negative");
  if (count == colCount_) return;
  int kept = std::min(count, colCount_);
  colCount_ = count;
  spares_.clear();
  for (Row& row : rows_) {
    Row wider = NewRow();
    if (!row.stale) std::move(row.cells.get(), row.cells.get() + kept, wider.cells.get());
    row.cells = std::move(wider.cells);
    row.stale = false;
  }
}

void CellStore::ThrowOutside(int col, int row) {
  throw rtl::EOutOfRange("Cell (" + rtl::IntToStr(col) + ", " + rtl::IntToStr(row) + ") is outside the grid");
}

void CellStore::CheckRows(int row, int count, int limit) const {
  if (count < 0 || row < 0 || row + count > limit) {
    throw rtl::EOutOfRange("Rows " + rtl::IntToStr(row) + " to " + rtl::IntToStr(row + count - 1) +
                           " are outside the grid");
  }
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

void CellStore::SetHeight(int row, int height) {
  CheckRows(row, 1, RowCount());
  heightSums_.Changed(row, rows_[row].height, height);
  rows_[row].height = height;
}

int CellStore::Height(int row) const {
  CheckRows(row, 1, RowCount());
  return rows_[row].height;
}

int CellStore::Heights(int from, int to, int defaultHeight) const {
  const int first = std::max(0, from), end = std::min(to, RowCount());
  if (first >= end) return 0;
  if (heightSums_.Stale()) heightSums_.Rebuild(RowCount(), [this](int row) { return rows_[row].height; });
  return heightSums_.Sum(first, end, defaultHeight);
}

void CellStore::InsertRows(int row, int count) {
  CheckRows(row, count, RowCount() + count);
  std::vector<Row> added;
  added.reserve(count);
  for (int i = 0; i < count; ++i) added.push_back(NewRow());
  rows_.insert(rows_.begin() + row, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  heightSums_.Invalidate();
}

void CellStore::RemoveRows(int row, int count) {
  CheckRows(row, count, RowCount());
  for (int i = row; i < row + count; ++i) KeepSpare(std::move(rows_[i]));
  rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
  heightSums_.Invalidate();
}

void CellStore::PermuteRows(int first, const std::vector<int>& order) {
  int count = static_cast<int>(order.size());
  CheckRows(first, count, RowCount());
  std::vector<Row> rows;
  rows.reserve(count);
  for (int from : order) rows.push_back(std::move(rows_[first + from]));
  std::move(rows.begin(), rows.end(), rows_.begin() + first);
  heightSums_.Invalidate();
}

// A cleared cell keeps its extra record, emptied (it means the same as none): a view that refills its
// page, with merges and check boxes on every one, reuses the records it had.
void CellStore::ClearCells(int firstCol, int firstRow, int lastCol, int lastRow) {
  const int lastC = std::min(lastCol, colCount_ - 1);
  for (int r = std::max(0, firstRow); r <= lastRow && r < RowCount(); ++r) {
    if (rows_[r].stale) continue;
    Cell* cells = rows_[r].cells.get();
    for (int c = std::max(0, firstCol); c <= lastC; ++c) {
      cells[c].text.clear();
      if (cells[c].extras) *cells[c].extras = CellExtras{};
    }
  }
}

}  // namespace grid
