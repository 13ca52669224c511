#pragma once
// Cell references as workbooks write them ("B3", "A1:C4", "$A$1", lists separated by blanks) and how
// they move when rows are inserted or columns deleted.

#include <optional>
#include <string>

namespace office {

struct CellRange {
  int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
};

// The last column and row of a sheet's grid (16384 columns, 1048576 rows), counted from 0.
inline constexpr int kLastColumn = 16383;
inline constexpr int kLastRow = 1048575;

// Raises rtl::Exception when the position lies outside a sheet's grid.
void CheckCellPosition(int column, int row);

std::string ColumnName(int column);  // 0 → "A", 26 → "AA"
std::string CellName(int column, int row);
// "B3" → column 1, row 2; false when it is no cell name.
bool ParseCellName(const std::string& name, int& column, int& row);
std::optional<CellRange> ParseRange(const std::string& text);
std::string RangeText(const CellRange& range);

// The range after count rows are inserted before row: below moves down, across grows.
CellRange RangeAfterInsertRows(CellRange range, int row, int count);
// The range after columns first..last are deleted; nullopt when nothing of it stays.
std::optional<CellRange> RangeAfterDeleteColumns(CellRange range, int first, int last);

// A blank-separated list of ranges mapped by one of the above; ranges that vanish are dropped,
// texts that are no range kept as they are.
std::string ShiftRangeListRows(const std::string& list, int row, int count);
std::string ShiftRangeListColumns(const std::string& list, int first, int last);

}  // namespace office
