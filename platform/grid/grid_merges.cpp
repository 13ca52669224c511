// Merged cells: the base cell keeps the span, the others point back to it.
#include "grid/adv_string_grid.h"

namespace grid {

// Answers which cells belong to a merge, and creates and dissolves merges. The base cell stores
// the span, and a covered cell stores only its offset to the base. Queries follow that offset
// through BaseCell, which accepts the base only if its span still reaches the cell. MergeCells
// checks the whole rectangle before it writes, and SplitCells resets it; both then report the
// change.
bool TAdvStringGrid::IsMergedCell(int col, int row) const {
  const CellExtras* extras = store_.FindExtras(col, row);
  if (!extras) return false;
  return extras->covered ? BaseCell(col, row) != TGridCoord{col, row} : extras->spanX > 1 || extras->spanY > 1;
}

bool TAdvStringGrid::IsBaseCell(int col, int row) const {
  const CellExtras* extras = store_.FindExtras(col, row);
  return extras && !extras->covered && (extras->spanX > 1 || extras->spanY > 1);
}

// Rows inserted, removed or sorted through a merge leave cells whose base no longer spans them; such a
// cell counts as its own base.
TGridCoord TAdvStringGrid::BaseCell(int col, int row) const {
  const CellExtras* extras = store_.FindExtras(col, row);
  if (!extras || !extras->covered) return {col, row};
  // Offsets are zero or negative: in a merge based at column 2, the cell in column 4 holds baseDx
  // -2.
  TGridCoord base{col + extras->baseDx, row + extras->baseDy};
  if (base.X < 0 || base.Y < 0 || base.Y >= RowCount()) return {col, row};
  const CellExtras* baseExtras = store_.FindExtras(base.X, base.Y);
  // A base at column 2 with spanX 3 reaches columns 2 to 4, so a cell in column 5 pointing to it
  // is not covered.
  bool spans = baseExtras && !baseExtras->covered && col < base.X + baseExtras->spanX && row < base.Y + baseExtras->spanY;
  return spans ? base : TGridCoord{col, row};
}

TGridCoord TAdvStringGrid::CellSpan(int col, int row) const {
  TGridCoord base = BaseCell(col, row);
  const CellExtras* extras = store_.FindExtras(base.X, base.Y);
  return extras ? TGridCoord{extras->spanX, extras->spanY} : TGridCoord{1, 1};
}

void TAdvStringGrid::CheckFreeForMerge(int col, int row, int spanX, int spanY) const {
  if (spanX < 1 || spanY < 1) throw EGridError("A merge spans at least one column and one row");
  store_.CheckCell(col, row);
  if (col + spanX > ColCount() || row + spanY > RowCount()) throw EGridError("The merge leaves the grid");
  for (int r = row; r < row + spanY; ++r) {
    for (int c = col; c < col + spanX; ++c) {
      // Changing the span of an existing merge also ends here, so it has to be split first.
      if (IsMergedCell(c, r)) throw EGridError("The merge overlaps another merge");
    }
  }
}

// A view merges every person of a page: each cell is looked up once on the way.
void TAdvStringGrid::MergeCells(int col, int row, int spanX, int spanY) {
  // Repeating the same merge changes nothing and causes no repaint.
  if (IsBaseCell(col, row) && CellSpan(col, row) == TGridCoord{spanX, spanY}) return;
  CheckFreeForMerge(col, row, spanX, spanY);
  // A span of one cell passes the checks but stores nothing.
  if (spanX == 1 && spanY == 1) return;
  for (int r = row; r < row + spanY; ++r) {
    for (int c = col; c < col + spanX; ++c) {
      CellExtras& extras = store_.Extras(c, r);
      extras.covered = c != col || r != row;
      extras.baseDx = col - c;
      extras.baseDy = row - r;
      if (extras.covered) continue;
      extras.spanX = spanX;
      extras.spanY = spanY;
    }
  }
  Changed();
}

void TAdvStringGrid::SplitCells(int col, int row) {
  if (!IsMergedCell(col, row)) return;
  TGridCoord base = BaseCell(col, row);
  TGridCoord span = CellSpan(col, row);
  // Base and span were read beforehand because the loop erases them. The bounds stop a span that
  // reaches past the grid after rows were removed.
  for (int r = base.Y; r < base.Y + span.Y && r < RowCount(); ++r) {
    for (int c = base.X; c < base.X + span.X && c < ColCount(); ++c) {
      CellExtras& extras = store_.Extras(c, r);
      extras.covered = false;
      extras.baseDx = extras.baseDy = 0;
      extras.spanX = extras.spanY = 1;
      // Only the merge fields are reset, so a check mark or image in the same extras remains. The
      // reference may be dead after this call.
      store_.DropExtrasIfEmpty(c, r);
    }
  }
  Changed();
}

}  // namespace grid
