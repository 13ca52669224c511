// Painting: the rows and columns on screen only, merged cells once as one rectangle, each cell's look
// from the grid's colours and the look events, then the grid lines and the owner's own drawing.
#include <algorithm>

#include "grid/adv_string_grid.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/graphics/focus_rect.h"

namespace grid {

// Paints the grid in one pass over the visible column and row bands. Paint works out the bands and
// calls PaintCell for each crossing; that resolves merges to their base cell, asks LookOf for
// colours, font and alignment, then draws background, content and grid lines before the owner's
// handler runs. The focus frame comes last, so no cell covers it. CellLook carries one cell's look
// through these steps, and PaintPass remembers the merges already drawn during the current Paint.
struct TAdvStringGrid::CellLook {
  TGridDrawState state;
  vcl::TBrush brush;
  vcl::TFont font;
  TAlignment hAlign = taLeftJustify;
  TVAlignment vAlign = vtaCenter;
};

// Holds the base cells of the merges drawn so far. It must start empty for each Paint, or merges
// would be left out.
struct TAdvStringGrid::PaintPass {
  std::vector<TGridCoord> paintedMerges;
};

namespace {

constexpr int kCellPadding = 2;
// Space between a check mark or image and whatever follows it in the cell.
constexpr int kContentGap = 4;

// One column or row on screen: its index, its first pixel and its size in pixels.
struct Band {
  int index;
  int pos;
  int size;
};

// Bands of the fixed indexes, then of the scrolled ones from first on, until limit is passed.
template <class Size>
std::vector<Band> VisibleBands(int fixedCount, int first, int count, int limit, Size size) {
  // With one fixed index, first 5, all sizes 20 and limit 50, the bands are index 0 at 0, 5 at 20
  // and 6 at 40; the position is then 60 and the loop stops.
  std::vector<Band> bands;
  int pos = 0;
  auto add = [&](int i) {
    int s = size(i);
    // An index of size zero gets no band, so its cells are never visited.
    if (s > 0) bands.push_back({i, pos, s});
    pos += s;
  };
  for (int i = 0; i < fixedCount && i < count; ++i) add(i);
  for (int i = first; i < count && pos < limit; ++i) add(i);
  return bands;
}

unsigned TextFlags(TAlignment hAlign, TVAlignment vAlign) {
  // Left and top are DrawText's defaults and need no flag. DT_NOPREFIX keeps an ampersand in the
  // text as a plain character.
  unsigned flags = vcl::DT_SINGLELINE | vcl::DT_NOPREFIX;
  if (hAlign == taCenter) flags |= vcl::DT_CENTER;
  if (hAlign == taRightJustify) flags |= vcl::DT_RIGHT;
  if (vAlign == vtaCenter) flags |= vcl::DT_VCENTER;
  if (vAlign == vtaBottom) flags |= vcl::DT_BOTTOM;
  return flags;
}

// Where a box of the size goes inside area by the alignments.
vcl::TPoint Place(const vcl::TRect& area, vcl::TSize size, TAlignment hAlign, TVAlignment vAlign) {
  // Left and vertically centred are the starting values that the other alignments replace. A box
  // 16 wide centred in an area from 0 to 100 starts at 42; centring ignores the padding.
  int x = area.Left + kCellPadding;
  if (hAlign == taCenter) x = area.Left + (area.Width() - size.cx) / 2;
  if (hAlign == taRightJustify) x = area.Right - kCellPadding - size.cx;
  int y = area.Top + (area.Height() - size.cy) / 2;
  if (vAlign == vtaTop) y = area.Top + kCellPadding;
  if (vAlign == vtaBottom) y = area.Bottom - kCellPadding - size.cy;
  return {x, y};
}

// The cell without its grid lines (the last pixel column and row).
vcl::TRect ContentArea(const vcl::TRect& rect) { return {rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1}; }

// Each channel runs evenly from the top row's colour to the bottom row's.
void FillVerticalGradient(vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TColor from, vcl::TColor to) {
  const vcl::TColor top = vcl::ColorToRGB(from), bottom = vcl::ColorToRGB(to);
  // Counting one less than the height gives the last row exactly the bottom colour; the minimum of
  // 1 avoids dividing by zero for a rectangle one pixel high.
  const int steps = std::max(1, rect.Height() - 1);
  // Adding half of steps rounds to the nearest value: from 0 to 100 over 5 rows, steps is 4 and
  // the second row gets (100 + 2) / 4 = 25.
  auto channel = [steps](int a, int b, int step) { return (a * (steps - step) + b * step + steps / 2) / steps; };
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    const int step = y - rect.Top;
    canvas.Brush().SetColor(vcl::RGB(channel(vcl::GetRValue(top), vcl::GetRValue(bottom), step),
                                     channel(vcl::GetGValue(top), vcl::GetGValue(bottom), step),
                                     channel(vcl::GetBValue(top), vcl::GetBValue(bottom), step)));
    canvas.FillRect({rect.Left, y, rect.Right, y + 1});
  }
}

}  // namespace

vcl::TSize TAdvStringGrid::MarkSize(TCheckKind kind) const { return marks_.Size(kind == ckRadio); }

// Beside text the mark stays at the left whatever the horizontal alignment; alone in the cell it
// follows the alignment.
vcl::TRect TAdvStringGrid::MarkRect(TCheckKind kind, const vcl::TRect& cellRect, TAlignment hAlign,
                                    TVAlignment vAlign, bool hasText) const {
  vcl::TSize size = MarkSize(kind);
  vcl::TPoint at = Place(ContentArea(cellRect), size, hasText ? taLeftJustify : hAlign, vAlign);
  return {at.X, at.Y, at.X + size.cx, at.Y + size.cy};
}

// The defaults are set first, so a handler need only change what differs. It receives the row
// before the column.
void TAdvStringGrid::CellAlignment(int col, int row, TAlignment& hAlign, TVAlignment& vAlign) {
  hAlign = taLeftJustify;
  vAlign = vtaCenter;
  if (OnGetAlignment) OnGetAlignment(this, row, col, hAlign, vAlign);
}

// The current cell of a focused grid has its frame instead, unless the options colour it too.
bool TAdvStringGrid::ShowsSelectionColours(TGridDrawState state) const {
  if (!showSelection_ || !state.Contains(gdSelected)) return false;
  return !state.Contains(gdFocused) || options_.Contains(goDrawFocusSelected) || options_.Contains(goRowSelect);
}

// The state is complete before the colour handler runs, so the handler can choose by it. A fixed
// cell never counts as focused, even at the current position.
TAdvStringGrid::CellLook TAdvStringGrid::LookOf(int col, int row) {
  CellLook look;
  bool fixed = col < fixedCols_ || row < fixedRows_;
  if (fixed) look.state.Include(gdFixed);
  if (IsSelected(col, row)) look.state.Include(gdSelected);
  if (col == col_ && row == row_ && !fixed && Focused()) look.state.Include(gdFocused);
  look.brush.SetColor(fixed ? fixedColor_ : Color());
  look.font.Assign(fixed ? fixedFont_ : Font());
  if (OnGetCellColor) OnGetCellColor(this, row, col, look.state, look.brush, look.font);
  // The selection shows over the handler's colours; its other font settings stay.
  if (ShowsSelectionColours(look.state)) {
    look.brush.SetColor(selectionColor_);
    // The handler may have left another brush style, which would keep the selection colour from
    // filling the cell.
    look.brush.SetStyle(vcl::TBrushStyle::bsSolid);
    look.font.SetColor(selectionTextColor_);
  }
  CellAlignment(col, row, look.hAlign, look.vAlign);
  return look;
}

void TAdvStringGrid::Paint() {
  paintedCells_ = 0;
  auto widths = [this](int c) { return ColWidths(c); };
  auto heights = [this](int r) { return RowHeights(r); };
  std::vector<Band> cols = VisibleBands(fixedCols_, leftCol_, ColCount(), ClientWidth(), widths);
  std::vector<Band> rows = VisibleBands(fixedRows_, topRow_, RowCount(), ClientHeight(), heights);
  PaintPass pass;
  for (const Band& r : rows) {
    for (const Band& c : cols) {
      PaintCell(pass, c.index, r.index, {c.pos, r.pos, c.pos + c.size, r.pos + r.size});
    }
  }
  if (!hideFocusRect_ && Focused()) PaintFocusRect();
}

void TAdvStringGrid::PaintFocusRect() {
  vcl::TRect rect = CellRect(col_, row_);
  if (rect.IsEmpty()) return;
  if (options_.Contains(goRowSelect)) {
    // With row selection the frame runs from the end of the fixed columns to the right edge of the
    // last column, or to the client edge if that is nearer.
    rect.Left = FixedWidth();
    rect.Right = std::min(ClientWidth(), ColLeft(ColCount() - 1) + ColWidths(ColCount() - 1));
  }
  vcl::TCanvasState saved(*Canvas());
  // A current cell partly scrolled under the fixed rows or columns must not draw its frame over
  // them.
  Canvas()->IntersectClipRect({FixedWidth(), FixedHeight(), ClientWidth(), ClientHeight()});
  vcl::DrawFocusRect(*Canvas(), ContentArea(rect));
}

void TAdvStringGrid::PaintCellBackground(const vcl::TRect& rect, const CellLook& look) {
  vcl::TCanvas& canvas = *Canvas();
  // The gradient needs both of its colours, and a brush still in the fixed colour: a header cell
  // that the handler coloured differently gets a plain fill.
  const bool gradient = look.state.Contains(gdFixed) && fixedGradientFrom_ != vcl::clNone &&
                        fixedGradientTo_ != vcl::clNone && look.brush.Color() == fixedColor_;
  canvas.Brush().Assign(look.brush);
  if (gradient) {
    FillVerticalGradient(canvas, rect, fixedGradientFrom_, fixedGradientTo_);
  } else {
    canvas.FillRect(rect);
  }
}

void TAdvStringGrid::PaintCell(PaintPass& pass, int col, int row, const vcl::TRect& rect) {
  vcl::TCanvas& canvas = *Canvas();
  vcl::TCanvasState saved(canvas);
  vcl::TRect area = rect;
  TGridCoord base{col, row};
  if (IsMergedCell(col, row)) {
    base = BaseCell(col, row);
    auto& done = pass.paintedMerges;
    // The first visible cell of a merge paints all of it. If it covers columns 2 to 4 and
    // scrolling starts at 3, column 3 paints the merge and column 4 returns here.
    if (std::find(done.begin(), done.end(), base) != done.end()) return;
    done.push_back(base);
    TGridCoord span = CellSpan(base.X, base.Y);
    int left = ColLeft(base.X), top = RowTop(base.Y);
    // Measured from the base cell even if that is scrolled away, so the text keeps its place
    // within the whole merge.
    area = {left, top, left + SpanWidth(base.X, span.X), top + SpanHeight(base.Y, span.Y)};
    // A merge partly scrolled away stays out of the fixed area.
    canvas.IntersectClipRect({col < fixedCols_ ? 0 : FixedWidth(), row < fixedRows_ ? 0 : FixedHeight(),
                              ClientWidth(), ClientHeight()});
  }
  CellLook look = LookOf(base.X, base.Y);
  PaintCellBackground(area, look);
  canvas.Font().Assign(look.font);
  PaintCellContent(base.X, base.Y, area, look);
  PaintGridLines(area, look.state.Contains(gdFixed));
  ++paintedCells_;
  // Runs last, so the owner draws over the finished cell. Unlike the colour and alignment events,
  // this one passes the column before the row.
  if (OnDrawCell) OnDrawCell(this, base.X, base.Y, area, look.state);
}

void TAdvStringGrid::PaintCellContent(int col, int row, const vcl::TRect& rect, const CellLook& look) {
  vcl::TCanvas& canvas = *Canvas();
  const Cell& cell = store_.At(col, row);
  // The cell being edited shows what is typed so far.
  const bool editing = editor_.Visible() && shownEditor_ == nullptr && editor_.Col() == col && editor_.Row() == row;
  const std::string& text = editing ? editor_.Text() : cell.text;
  vcl::TRect textArea = ContentArea(rect);
  textArea.Left += kCellPadding;
  textArea.Right -= kCellPadding;
  if (const CellExtras* extras = cell.extras.get()) {
    if (extras->check != ckNone) {
      vcl::TRect mark = MarkRect(extras->check, rect, look.hAlign, look.vAlign, !cell.text.empty());
      PaintMark(*extras, mark);
      // Each item pushes the text area to the right: a mark ending at 15 lets the image or text
      // start at 19.
      textArea.Left = mark.Right + kContentGap;
    }
    if (gridImages_ && extras->imageIndex >= 0) {
      vcl::TSize size{gridImages_->GlyphWidth(), gridImages_->GlyphHeight()};
      // Place adds the padding again, so it is taken off here; otherwise the image would sit two
      // pixels too far right.
      vcl::TPoint at = Place({textArea.Left - kCellPadding, textArea.Top, textArea.Right, textArea.Bottom}, size,
                             taLeftJustify, look.vAlign);
      gridImages_->DrawGlyph(canvas, at.X, at.Y, extras->imageIndex);
      textArea.Left = at.X + size.cx + kContentGap;
    }
  }
  if (text.empty() || textArea.IsEmpty()) return;
  // A clear brush keeps the text from painting its own background over the fill, which may be a
  // gradient.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  const unsigned ellipsis = enhTextSize_ ? vcl::DT_END_ELLIPSIS : 0;
  if (!wordWrap_) {
    vcl::DrawText(canvas, text, textArea, TextFlags(look.hAlign, look.vAlign) | ellipsis);
    return;
  }
  // DrawText centres single lines only: the block's height is measured and placed here.
  const unsigned flags =
      (TextFlags(look.hAlign, look.vAlign) & ~vcl::DT_SINGLELINE) | vcl::DT_WORDBREAK | ellipsis;
  // DT_CALCRECT draws nothing and writes the measured size into its rectangle, so it works on a
  // copy.
  vcl::TRect measured = textArea;
  const int height = vcl::DrawText(canvas, text, measured, flags | vcl::DT_CALCRECT);
  // A block 32 high in an area of 60 moves down by 14. One higher than the area starts at the top,
  // so its first lines stay visible.
  if (look.vAlign == vtaCenter) textArea.Top += std::max(0, (textArea.Height() - height) / 2);
  if (look.vAlign == vtaBottom) textArea.Top = std::max(textArea.Top, textArea.Bottom - height);
  vcl::DrawText(canvas, text, textArea, flags);
}

void TAdvStringGrid::PaintMark(const CellExtras& extras, const vcl::TRect& markRect) {
  marks_.Draw(*Canvas(), markRect.Left, markRect.Top, extras.check == ckRadio, extras.checked);
}

// The lines use the last pixel column and row, which ContentArea keeps free of content. A merge
// passes its whole rectangle, so no lines cross its inside.
void TAdvStringGrid::PaintGridLines(const vcl::TRect& rect, bool fixed) {
  vcl::TCanvas& canvas = *Canvas();
  bool vertical = options_.Contains(fixed ? goFixedVertLine : goVertLine);
  bool horizontal = options_.Contains(fixed ? goFixedHorzLine : goHorzLine);
  canvas.Pen().SetStyle(vcl::TPenStyle::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(fixed ? fixedGridLineColor_ : gridLineColor_);
  if (vertical) {
    canvas.MoveTo(rect.Right - 1, rect.Top);
    canvas.LineTo(rect.Right - 1, rect.Bottom);
  }
  if (horizontal) {
    canvas.MoveTo(rect.Left, rect.Bottom - 1);
    canvas.LineTo(rect.Right, rect.Bottom - 1);
  }
}

}  // namespace grid
