// The grid's scroll bars: which show (the ScrollBars property and whether the rows or columns fit), what they
// show (pixels of the scrolled rows and columns) and how their arrows, track and thumb, and the mouse wheel,
// move TopRow and LeftCol.
#include "grid/adv_string_grid.h"
#include "grid/scroll_axis.h"

namespace grid {

namespace {

// Connects the grid to its scroll bars and the mouse wheel. RowAxis and ColumnAxis describe the
// scrolled part afresh from the grid's current sizes and position, so no scroll state is kept
// here. The frame asks the callbacks of MakeScrollBarFrame whether a bar is wanted, what it shows
// and where a scroll leads; the resulting index goes through SetTopRow or SetLeftCol.
ScrollAxis RowAxis(const TAdvStringGrid& grid) {
  ScrollAxis axis{grid.FixedRows(), grid.RowCount(), grid.TopRow(), 0, [&grid](int r) { return grid.RowHeights(r); },
                  grid.ScrollProportional(), [&grid](int from, int to) { return grid.RowsHeight(from, to); }};
  // The scrolled rows have the client height less the fixed rows. It is set afterwards because
  // Extent needs the axis already filled.
  axis.room = grid.ClientHeight() - axis.Extent(0, axis.fixedCount);
  return axis;
}

ScrollAxis ColumnAxis(const TAdvStringGrid& grid) {
  ScrollAxis axis{grid.FixedCols(), grid.ColCount(), grid.LeftCol(), 0, [&grid](int c) { return grid.ColWidths(c); },
                  grid.ScrollProportional()};
  axis.room = grid.ClientWidth() - axis.Extent(0, axis.fixedCount);
  return axis;
}

}  // namespace

vcl::TScrollBarFrame TAdvStringGrid::MakeScrollBarFrame() {
  vcl::TScrollBarFrame::TContent content;
  // Sizes are compared with the extent handed in, not with the client area, which itself comes
  // from this frame.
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
  // The callbacks hold this grid's address, so the frame must not outlive it or serve another
  // grid. The size is read on each call and follows resizing.
  return vcl::TScrollBarFrame([this] { return vcl::TSize{Width(), Height()}; }, std::move(content));
}

int TAdvStringGrid::MaxTopRow() const { return RowAxis(*this).MaxFirst(); }

vcl::TRect TAdvStringGrid::ClientRect() const { return scrollBarFrame_.ClientRect(); }

bool TAdvStringGrid::VertScrollBarVisible() const { return !scrollBarFrame_.BarRect(vcl::sbVertical).IsEmpty(); }

void TAdvStringGrid::SetScrollBars(vcl::TScrollStyle value) {
  scrollBars_ = value;
  Changed();
}

void TAdvStringGrid::PaintNonClient(vcl::TCanvas& canvas) { scrollBarFrame_.Paint(canvas, Enabled()); }

// The inherited handling goes first and may use up the wheel movement before the rows scroll.
bool TAdvStringGrid::DoMouseWheel(vcl::TShiftState shift, int wheelDelta, int x, int y) {
  if (vcl::TCustomControl::DoMouseWheel(shift, wheelDelta, x, y)) return true;
  ScrollAxis rows = RowAxis(*this);
  if (!rows.Scrolls()) return false;  // nothing to scroll: the parent may
  SetTopRow(rows.Wheeled(wheelDelta));
  return true;
}

// The frame sees each message before the control does; a mouse message it takes for the bars goes
// no further.
void TAdvStringGrid::WndProc(vcl::TMessage& message) {
  if (scrollBarFrame_.TakeMouse(message, Enabled())) {
    message.Result = 0;
    return;
  }
  vcl::TCustomControl::WndProc(message);
}

}  // namespace grid
