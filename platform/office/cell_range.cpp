/*
 * Converts between zero-based cell positions and names such as C12, and moves ranges when rows are
 * inserted or columns deleted. The list functions run each item of a whitespace-separated list
 * through ParseRange, the matching move and RangeText.
 */
#include "office/cell_range.h"

#include <sstream>

#include "rtl/exception.h"

namespace office {

void CheckCellPosition(int column, int row) {
  if (column < 0 || row < 0 || column > kLastColumn || row > kLastRow) throw rtl::Exception("单元格位置超出范围");
}

std::string ColumnName(int column) {
  std::string name;
  // Letters have no zero digit, hence the n - 1: column 27 starts with n = 28, gives B, then A, so
  // AB.
  for (int n = column + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), char('A' + (n - 1) % 26));
  return name;
}

std::string CellName(int column, int row) { return ColumnName(column) + std::to_string(row + 1); }

// Reads $C$12 as column 2, row 11 and sets the outputs only on success. A fourth letter, an eighth
// digit or a lower-case letter makes it fail.
bool ParseCellName(const std::string& name, int& column, int& row) {
  size_t i = 0;
  if (i < name.size() && name[i] == '$') ++i;
  long col = 0;
  size_t letters = 0;
  for (; i < name.size() && name[i] >= 'A' && name[i] <= 'Z' && letters < 3; ++i, ++letters)
    col = col * 26 + (name[i] - 'A' + 1);
  if (i < name.size() && name[i] == '$') ++i;
  long r = 0;
  size_t digits = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && digits < 7; ++i, ++digits) r = r * 10 + (name[i] - '0');
  if (letters == 0 || digits == 0 || r == 0 || i != name.size()) return false;
  column = int(col - 1);
  row = int(r - 1);
  return true;
}

std::optional<CellRange> ParseRange(const std::string& text) {
  CellRange range;
  const size_t colon = text.find(':');
  const std::string first = text.substr(0, colon);
  const std::string last = colon == std::string::npos ? first : text.substr(colon + 1);
  if (!ParseCellName(first, range.firstColumn, range.firstRow) || !ParseCellName(last, range.lastColumn, range.lastRow))
    return std::nullopt;
  return range;
}

std::string RangeText(const CellRange& range) {
  const std::string first = CellName(range.firstColumn, range.firstRow);
  const std::string last = CellName(range.lastColumn, range.lastRow);
  return first == last ? first : first + ":" + last;
}

CellRange RangeAfterInsertRows(CellRange range, int row, int count) {
  // Inserting 2 rows at 3 turns rows 2 to 5 into 2 to 7; a range that starts at 3 moves whole.
  if (range.firstRow >= row) range.firstRow += count;
  if (range.lastRow >= row) range.lastRow += count;
  return range;
}

std::optional<CellRange> RangeAfterDeleteColumns(CellRange range, int first, int last) {
  const int width = last - first + 1;
  if (range.lastColumn < first) return range;
  if (range.firstColumn > last) {
    range.firstColumn -= width;
    range.lastColumn -= width;
    return range;
  }
  // From here the deletion overlaps the range. Deleting columns 3 to 4 from 2 to 6 leaves 2 to 4;
  // deleting 2 to 6 from 3 to 5 gives first 2 and last 1, meaning nothing is left.
  const int newFirst = range.firstColumn < first ? range.firstColumn : first;
  const int newLast = range.lastColumn > last ? range.lastColumn - width : first - 1;
  if (newLast < newFirst) return std::nullopt;
  range.firstColumn = newFirst;
  range.lastColumn = newLast;
  return range;
}

namespace {

// Items that do not parse as ranges stay as they are; ranges that map to nothing drop out.
template <class Map>
std::string MapRangeList(const std::string& list, Map map) {
  std::istringstream in(list);
  std::string item, out;
  while (in >> item) {
    std::string mapped = item;
    if (auto range = ParseRange(item)) {
      auto moved = map(*range);
      if (!moved) continue;
      mapped = RangeText(*moved);
    }
    if (!out.empty()) out += ' ';
    out += mapped;
  }
  return out;
}

}  // namespace

std::string ShiftRangeListRows(const std::string& list, int row, int count) {
  return MapRangeList(list, [&](const CellRange& r) { return std::optional(RangeAfterInsertRows(r, row, count)); });
}

std::string ShiftRangeListColumns(const std::string& list, int first, int last) {
  return MapRangeList(list, [&](const CellRange& r) { return RangeAfterDeleteColumns(r, first, last); });
}

}  // namespace office
