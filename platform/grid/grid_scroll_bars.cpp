// The grid's scroll bars: which show (the ScrollBars property and whether the rows or columns fit), what they
// show (pixels of the scrolled rows and columns) and how their arrows, track and thumb, and the mouse wheel,
// move TopRow and LeftCol.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "grid/adv_string_grid.h"
#include "win/messages.h"

namespace grid {

namespace {

constexpr int kWheelLinesPerNotch = 3;
constexpr int kWheelNotch = 120;

// Whether the sizes of [0, count) add up to more than extent; stops at the first index that passes it, so
// that the cost follows what is on screen.
template <class Size>
bool SizesPass(int count, int extent, Size size) {
  int total = 0;
  for (int i = 0; i < count; ++i) {
    total += size(i);
    if (total > extent) return true;
  }
  return false;
}

// The rows or the columns seen from their bar: indexes below fixedCount stay, those from first on are shown
// in room pixels after the fixed area.
struct ScrollAxis {
  int fixedCount;
  int count;
  int first;
  int room;
  std::function<int(int)> size;

  int Extent(int from, int to) const {
    int extent = 0;
    for (int i = from; i < to; ++i) extent += size(i);
    return extent;
  }
  vcl::TScrollBarFrame::TAxis Bar() const { return {Extent(fixedCount, count), room, Extent(fixedCount, first)}; }
  // The first index from which the rest fits into room: the furthest the axis scrolls.
  int MaxFirst() const { return count > fixedCount ? FirstOfPageEndingAt(count - 1) : fixedCount; }
  int FirstOfPageEndingAt(int last) const {
    int start = last, used = size(last);
    while (start > fixedCount && used + size(start - 1) <= room) used += size(--start);
    return start;
  }
  // The next index with a size, step -1 or 1 from from.
  int NextShown(int from, int step) const {
    int i = from + step;
    while (i > fixedCount && i < count - 1 && size(i) == 0) i += step;
    return i;
  }
  // The first index not wholly shown from first; one on when the first itself does not fit.
  int PageAfter() const {
    int used = 0, i = first;
    while (i < count && used + size(i) <= room) used += size(i++);
    return std::max(i, NextShown(first, 1));
  }
  // The index at or after position pixels into the scrolled part.
  int AtPosition(int position) const {
    int pos = 0, i = fixedCount;
    while (i < count - 1 && pos < position) pos += size(i++);
    return i;
  }
  int Scrolled(vcl::TScrollCode code, int position) const {
    int next = first;
    switch (code) {
      case vcl::scLineUp: next = NextShown(first, -1); break;
      case vcl::scLineDown: next = NextShown(first, 1); break;
      case vcl::scPageUp: next = first > fixedCount ? FirstOfPageEndingAt(first - 1) : first; break;
      case vcl::scPageDown: next = PageAfter(); break;
      case vcl::scPosition:
      case vcl::scTrack: next = AtPosition(position); break;
      case vcl::scTop: next = fixedCount; break;
      case vcl::scBottom: next = count; break;
      case vcl::scEndScroll: break;
    }
    return std::clamp(next, fixedCount, MaxFirst());
  }
};

ScrollAxis RowAxis(const TAdvStringGrid& grid) {
  ScrollAxis axis{grid.FixedRows(), grid.RowCount(), grid.TopRow(), 0, [&grid](int r) { return grid.RowHeights(r); }};
  axis.room = grid.ClientHeight() - axis.Extent(0, axis.fixedCount);
  return axis;
}

ScrollAxis ColumnAxis(const TAdvStringGrid& grid) {
  ScrollAxis axis{grid.FixedCols(), grid.ColCount(), grid.LeftCol(), 0, [&grid](int c) { return grid.ColWidths(c); }};
  axis.room = grid.ClientWidth() - axis.Extent(0, axis.fixedCount);
  return axis;
}

}  // namespace

vcl::TScrollBarFrame TAdvStringGrid::MakeScrollBarFrame() {
  vcl::TScrollBarFrame::TContent content;
  content.wantsBar = [this](vcl::TScrollBarKind kind, int extent) {
    bool horizontal = kind == vcl::sbHorizontal;
    if (scrollBars_ != vcl::ssBoth && scrollBars_ != (horizontal ? vcl::ssHorizontal : vcl::ssVertical)) return false;
    if (horizontal) return SizesPass(ColCount(), extent, [this](int c) { return ColWidths(c); });
    return SizesPass(RowCount(), extent, [this](int r) { return RowHeights(r); });
  };
  content.axis = [this](vcl::TScrollBarKind kind) {
    return (kind == vcl::sbHorizontal ? ColumnAxis(*this) : RowAxis(*this)).Bar();
  };
  content.scroll = [this](vcl::TScrollBarKind kind, vcl::TScrollCode code, int position) {
    if (kind == vcl::sbHorizontal) {
      SetLeftCol(ColumnAxis(*this).Scrolled(code, position));
    } else {
      SetTopRow(RowAxis(*this).Scrolled(code, position));
    }
  };
  return vcl::TScrollBarFrame([this] { return vcl::TSize{Width(), Height()}; }, std::move(content));
}

vcl::TRect TAdvStringGrid::ClientRect() const { return scrollBarFrame_.ClientRect(); }

bool TAdvStringGrid::VertScrollBarVisible() const { return !scrollBarFrame_.BarRect(vcl::sbVertical).IsEmpty(); }

void TAdvStringGrid::SetScrollBars(vcl::TScrollStyle value) {
  scrollBars_ = value;
  Changed();
}

void TAdvStringGrid::PaintNonClient(vcl::TCanvas& canvas) { scrollBarFrame_.Paint(canvas, Enabled()); }

bool TAdvStringGrid::DoMouseWheel(vcl::TShiftState shift, int wheelDelta, int x, int y) {
  if (vcl::TCustomControl::DoMouseWheel(shift, wheelDelta, x, y)) return true;
  ScrollAxis rows = RowAxis(*this);
  if (rows.MaxFirst() == rows.fixedCount) return false;  // nothing to scroll: the parent may
  int lines = std::abs(wheelDelta) * kWheelLinesPerNotch / kWheelNotch;
  int top = rows.first;
  for (int i = 0; i < lines; ++i) top = rows.NextShown(top, wheelDelta > 0 ? -1 : 1);
  SetTopRow(std::clamp(top, rows.fixedCount, rows.MaxFirst()));
  return true;
}

void TAdvStringGrid::WndProc(vcl::TMessage& message) {
  vcl::TPoint p{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
  bool taken = false;
  switch (message.Msg) {
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK: taken = Enabled() && scrollBarFrame_.Press(p); break;
    case win::WM_MOUSEMOVE: taken = scrollBarFrame_.Drag(p); break;
    case win::WM_LBUTTONUP: taken = scrollBarFrame_.Release(); break;
    default: break;
  }
  if (taken) {
    message.Result = 0;
    return;
  }
  vcl::TCustomControl::WndProc(message);
}

}  // namespace grid
