/*
 * Keeps a sheet's cells and formats in separate maps keyed by (row, column), although the methods
 * take column first. Setters check the position against the grid before they store anything.
 * Inserting rows and deleting columns rebuild the maps under shifted keys and adjust the merges
 * through the range functions, so that values, formats and merges stay aligned.
 */
#include "office/grid_sheet.h"

#include "office/shown_value.h"

namespace office {

namespace {

// Moves the keys of a map by column: those in first..last vanish, those right of them move left.
template <class Map>
Map WithoutColumns(const Map& map, int first, int last, auto columnOf, auto moved) {
  // Deleting 2..4 moves column 5 to 2. Moved keys land at first or later, where the kept ones have
  // ended, so no two collide.
  Map out;
  for (const auto& entry : map) {
    const int column = columnOf(entry);
    if (column < first)
      out.insert(entry);
    else if (column > last)
      out.insert(moved(entry, column - (last - first + 1)));
  }
  return out;
}

// Moves the keys (row, column) at or below row down by count.
template <class Value>
std::map<std::pair<int, int>, Value> WithRowsInserted(std::map<std::pair<int, int>, Value>& map, int row, int count) {
  // Map keys cannot be changed in place, so a new map is built. The values are moved out of the
  // old one, which the caller must then replace. Inserting 2 rows before row 3 takes row 3 to 5
  // and leaves row 2.
  std::map<std::pair<int, int>, Value> moved;
  for (auto& [position, value] : map)
    moved.emplace(std::pair{position.first >= row ? position.first + count : position.first, position.second},
                  std::move(value));
  return moved;
}

// Adapts WithoutColumns to keys whose second part is the column; the row is carried over.
template <class Value>
std::map<std::pair<int, int>, Value> CellsWithoutColumns(const std::map<std::pair<int, int>, Value>& map, int first,
                                                         int last) {
  return WithoutColumns(
      map, first, last, [](const auto& entry) { return entry.first.second; },
      [](const auto& entry, int column) { return std::pair{std::pair{entry.first.first, column}, entry.second}; });
}

}  // namespace

// A missing cell reads as "", and a number as the text ShownNumber gives it.
std::string GridSheet::CellText(int column, int row) const {
  const auto found = cells_.find({row, column});
  if (found == cells_.end()) return "";
  if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
  return ShownNumber(std::get<double>(found->second));
}

void GridSheet::SetCellText(int column, int row, const std::string& text) {
  CheckCellPosition(column, row);
  // Empty text removes the cell, so it no longer counts for LastUsedRow; its format stays.
  if (text.empty())
    cells_.erase({row, column});
  else
    cells_[{row, column}] = text;
}

void GridSheet::SetCellNumber(int column, int row, double value) {
  CheckCellPosition(column, row);
  cells_[{row, column}] = value;
}

// Keys sort by row first, so the last key has the highest row. Formats alone do not count.
int GridSheet::LastUsedRow() const { return cells_.empty() ? -1 : cells_.rbegin()->first.first; }

int GridSheet::ColumnCount() const {
  int count = 0;
  // The order by row says nothing about the widest row, so all cells are visited.
  for (const auto& [position, value] : cells_) count = std::max(count, position.second + 1);
  return count;
}

void GridSheet::InsertRows(int row, int count) {
  // A negative row or a count below 1 changes nothing and raises nothing.
  if (row < 0 || count <= 0) return;
  cells_ = WithRowsInserted(cells_, row, count);
  formats_ = WithRowsInserted(formats_, row, count);
  for (auto& merge : merges_) merge = RangeAfterInsertRows(merge, row, count);
}

// Cells, formats, widths, hidden columns and merges must all shift by the same distance, or
// settings would end up on the wrong columns.
void GridSheet::DeleteColumns(int first, int last) {
  if (first < 0 || last < first) return;
  cells_ = CellsWithoutColumns(cells_, first, last);
  formats_ = CellsWithoutColumns(formats_, first, last);
  widths_ = WithoutColumns(
      widths_, first, last, [](const auto& entry) { return entry.first; },
      [](const auto& entry, int column) { return std::pair{column, entry.second}; });
  std::set<int> hidden;
  // With 1 and 5 hidden, deleting 2..4 leaves 1 and 2 hidden.
  for (int column : hidden_)
    if (column < first || column > last) hidden.insert(column > last ? column - (last - first + 1) : column);
  hidden_ = std::move(hidden);
  std::vector<CellRange> merges;
  // A merge lying wholly in the deleted columns gives nullopt and is dropped.
  for (const auto& merge : merges_)
    if (auto moved = RangeAfterDeleteColumns(merge, first, last)) merges.push_back(*moved);
  merges_ = std::move(merges);
}

void GridSheet::Merge(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  CheckCellPosition(firstColumn, firstRow);
  CheckCellPosition(lastColumn, lastRow);
  merges_.push_back({firstColumn, firstRow, lastColumn, lastRow});
}

void GridSheet::SetCellFormat(int column, int row, const CellFormat& format) {
  CheckCellPosition(column, row);
  formats_[{row, column}] = format;
}

void GridSheet::SetColumnWidth(int column, double width) {
  // Row 0 is within the grid, so only the column is tested.
  CheckCellPosition(column, 0);
  widths_[column] = width;
}

void GridSheet::HideColumn(int column) {
  CheckCellPosition(column, 0);
  hidden_.insert(column);
}

}  // namespace office
