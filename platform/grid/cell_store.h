#pragma once
// The cells of a string grid, each row in a block of its own, so that inserting, removing or reordering
// rows moves row handles and never the cells of other rows. A cell is its text plus, only when it has
// one, a record of the rarer things: an object, a check box or radio button, an image, a merge. Row
// heights move with their rows. Rows dropped by shrinking are kept for the next growth (as a vector keeps
// its capacity), so a view that refills its grid reuses the memory it had. A kept row is emptied only when
// it is written again: until then it reads as empty, so shrinking a grid costs a handle per row, and the
// emptying of a reused row falls on the pass that writes it.

#include <memory>
#include <string>
#include <vector>

#include "grid/grid_types.h"
#include "grid/row_height_sums.h"

namespace grid {

struct CellExtras {
  void* object = nullptr;
  TCheckKind check = ckNone;
  bool checked = false;
  bool checkReadOnly = false;
  int imageIndex = -1;
  // A merge's base cell holds the span; every other cell of the merge points back to the base.
  int spanX = 1;
  int spanY = 1;
  int baseDx = 0;  // base column - this column (0 or negative)
  int baseDy = 0;  // base row - this row (0 or negative)
  bool covered = false;

  bool Empty() const {
    return object == nullptr && check == ckNone && imageIndex < 0 && spanX == 1 && spanY == 1 && !covered;
  }
};

struct Cell {
  std::string text;
  std::unique_ptr<CellExtras> extras;
};

class CellStore {
public:
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColCount() const { return colCount_; }
  void SetRowCount(int count);
  void SetColCount(int count);

  // rtl::EOutOfRange outside the grid. Inline: a fill reaches every cell through them.
  Cell& At(int col, int row) {
    CheckCell(col, row);
    return Written(row)[col];
  }
  const Cell& At(int col, int row) const {
    CheckCell(col, row);
    return rows_[row].stale ? EmptyCell() : rows_[row].cells[col];
  }
  // The cell's extra record, made when missing.
  CellExtras& Extras(int col, int row);
  // Null when the cell has none.
  const CellExtras* FindExtras(int col, int row) const;
  void DropExtrasIfEmpty(int col, int row);

  // The row's height; -1 stands for the grid's default height.
  int Height(int row) const;
  void SetHeight(int row, int height);
  // The heights of rows [from, to) within the grid added up, a default height standing for -1.
  int Heights(int from, int to, int defaultHeight) const;
  // Puts the rows from first in a new order: new row first + i is old row first + order[i].
  void PermuteRows(int first, const std::vector<int>& order);

  // count new empty rows at index row (0..RowCount).
  void InsertRows(int row, int count);
  void RemoveRows(int row, int count);
  // Texts and extras of the cells in the rows (inclusive), dimensions and heights kept.
  void ClearCells(int firstCol, int firstRow, int lastCol, int lastRow);

  void CheckCell(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) ThrowOutside(col, row);
  }
  void CheckRows(int row, int count, int limit) const;

private:
  struct Row {
    std::unique_ptr<Cell[]> cells;  // colCount_ cells
    int height = -1;
    bool stale = false;  // the cells still hold what the row showed before it was dropped: read as empty
  };
  // An empty row: a kept one when there is, else a new block.
  Row NewRow();
  void KeepSpare(Row row);
  // The row's cells, emptied first when they are stale.
  Cell* Written(int row) {
    Row& kept = rows_[row];
    if (kept.stale) Empty(kept);
    return kept.cells.get();
  }
  void Empty(Row& row);
  static const Cell& EmptyCell();
  [[noreturn]] static void ThrowOutside(int col, int row);

  std::vector<Row> rows_;
  std::vector<Row> spares_;  // blocks of colCount_ cells, emptied when they are written again
  int colCount_ = 0;
  mutable RowHeightSums heightSums_;  // built again at the sum that finds it stale
};

}  // namespace grid
