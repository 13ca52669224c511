// Where rows and columns lie on screen. Positions are walked from the fixed area or from TopRow and
// LeftCol, and a walk stops at the edge of the client area, so that the cost follows what is shown.
#include <algorithm>

#include "grid/adv_string_grid.h"

namespace grid {

namespace {
// Beyond every client area: a walk that passes it stops.
constexpr int kFar = 1 << 28;

// Sum of the sizes of [from, to).
template <class Size>
int Extent(int from, int to, Size size) {
  int extent = 0;
  for (int i = from; i < to; ++i) extent += size(i);
  return extent;
}

// Where index starts along one axis: fixed indexes from 0, scrolled ones after the fixed area counted
// from first (those before first lie under the fixed area); kFar beyond limit.
template <class Size>
int AxisPosition(int index, int fixedCount, int first, int limit, Size size) {
  if (index < fixedCount) return Extent(0, index, size);
  int fixedExtent = Extent(0, fixedCount, size);
  if (index < first) return fixedExtent - Extent(index, first, size);
  int pos = fixedExtent;
  for (int i = first; i < index; ++i) {
    pos += size(i);
    if (pos > limit) return kFar;
  }
  return pos;
}

}  // namespace

int TAdvStringGrid::FixedHeight() const { return SpanHeight(0, fixedRows_); }

int TAdvStringGrid::FixedWidth() const { return SpanWidth(0, fixedCols_); }

int TAdvStringGrid::SpanWidth(int col, int count) const {
  return Extent(col, std::min(col + count, ColCount()), [this](int c) { return ColWidths(c); });
}

int TAdvStringGrid::SpanHeight(int row, int count) const {
  return Extent(row, std::min(row + count, RowCount()), [this](int r) { return RowHeights(r); });
}

int TAdvStringGrid::ColLeft(int col) const {
  return AxisPosition(col, fixedCols_, leftCol_, ClientWidth(), [this](int c) { return ColWidths(c); });
}

int TAdvStringGrid::RowTop(int row) const {
  return AxisPosition(row, fixedRows_, topRow_, ClientHeight(), [this](int r) { return RowHeights(r); });
}

vcl::TRect TAdvStringGrid::CellRect(int col, int row) const {
  store_.CheckCell(col, row);
  TGridCoord base = BaseCell(col, row);
  TGridCoord span = CellSpan(base.X, base.Y);
  int left = ColLeft(base.X), top = RowTop(base.Y);
  if (left >= kFar || top >= kFar) return {};
  vcl::TRect rect{left, top, left + SpanWidth(base.X, span.X), top + SpanHeight(base.Y, span.Y)};
  // What is scrolled away lies under the fixed area.
  int minX = col < fixedCols_ ? 0 : FixedWidth();
  int minY = row < fixedRows_ ? 0 : FixedHeight();
  if (rect.IsEmpty() || rect.Right <= minX || rect.Bottom <= minY || rect.Left >= ClientWidth() ||
      rect.Top >= ClientHeight()) {
    return {};
  }
  return rect;
}

namespace {
// The index among [first, count) whose band holds pos, walking from start; -1 when none.
template <class Size>
int FindBand(int pos, int start, int first, int count, int limit, Size size) {
  int edge = start;
  for (int i = first; i < count && edge < limit; ++i) {
    int next = edge + size(i);
    if (pos >= edge && pos < next) return i;
    edge = next;
  }
  return -1;
}
}  // namespace

bool TAdvStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
  col = row = -1;
  if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return false;
  auto width = [this](int c) { return ColWidths(c); };
  auto height = [this](int r) { return RowHeights(r); };
  int fixedWidth = FixedWidth(), fixedHeight = FixedHeight();
  int c = x < fixedWidth ? FindBand(x, 0, 0, fixedCols_, fixedWidth, width)
                         : FindBand(x, fixedWidth, leftCol_, ColCount(), ClientWidth(), width);
  int r = y < fixedHeight ? FindBand(y, 0, 0, fixedRows_, fixedHeight, height)
                          : FindBand(y, fixedHeight, topRow_, RowCount(), ClientHeight(), height);
  if (c < 0 || r < 0) return false;
  col = c;
  row = r;
  return true;
}

TGridCoord TAdvStringGrid::MouseCoord(int x, int y) const {
  TGridCoord coord;
  MouseToCell(x, y, coord.X, coord.Y);
  return coord;
}

int TAdvStringGrid::VisibleRowCount() const {
  int y = FixedHeight(), count = 0;
  for (int r = topRow_; r < RowCount(); ++r) {
    y += RowHeights(r);
    if (y > ClientHeight()) break;
    ++count;
  }
  return count;
}

int TAdvStringGrid::LastFullyVisibleRow() const { return topRow_ + std::max(0, VisibleRowCount() - 1); }

namespace {
// The first index from which [first .. target] fits into room, walking back from target.
template <class Size>
int FirstToShow(int target, int first, int room, Size size) {
  int used = size(target);
  int start = target;
  while (start > first && used + size(start - 1) <= room) used += size(--start);
  return start;
}
}  // namespace

void TAdvStringGrid::ScrollInView(int col, int row) {
  store_.CheckCell(col, row);
  if (row >= fixedRows_) {
    if (row < topRow_) {
      topRow_ = row;
    } else if (row > LastFullyVisibleRow()) {
      topRow_ = FirstToShow(row, fixedRows_, ClientHeight() - FixedHeight(),
                            [this](int r) { return RowHeights(r); });
    }
  }
  if (col >= fixedCols_) {
    int right = ColLeft(col) >= kFar ? kFar : ColLeft(col) + ColWidths(col);
    if (col < leftCol_) {
      leftCol_ = col;
    } else if (right > ClientWidth()) {
      leftCol_ = FirstToShow(col, fixedCols_, ClientWidth() - FixedWidth(),
                             [this](int c) { return ColWidths(c); });
    }
  }
  Changed();
}

}  // namespace grid
