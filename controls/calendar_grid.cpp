/*
 * Draws the header's chevron arrows and the grid of calendar cells, and turns mouse input into
 * hover marks and cell clicks. The grid keeps no cells of its own: the counts, texts, colours and
 * Hover flags live in the shared TCalendarInfo. Painting and hit testing both go through CellRect
 * and therefore agree. A press stores its cell, and the later Click reports that cell through
 * OnCellClick.
 */
#include "controls/calendar_grid.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/smooth_painter.h"

namespace controls {

namespace {

constexpr int kSideMargin = 5;
constexpr vcl::TColor kArrowColor = 7500402;
constexpr vcl::TColor kArrowHotColor = 16418114;

// The start of part index of count equal parts of length (the last one ends at length).
int PartStart(int length, int count, int index) { return length * index / count; }

}  // namespace

TCalendarArrow::TCalendarArrow(vcl::TComponent* owner, TCalendarArrowKind kind)
    : vcl::TGraphicControl(owner), kind_(kind) {
  SetCursor(vcl::crHandPoint);
}

void TCalendarArrow::WndProc(vcl::TMessage& message) {
  if (message.Msg == vcl::CM_MOUSEENTER || message.Msg == vcl::CM_MOUSELEAVE) {
    hovered_ = message.Msg == vcl::CM_MOUSEENTER;
    Invalidate();
  }
  vcl::TGraphicControl::WndProc(message);
}

void TCalendarArrow::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  const bool left = kind_ == akPrevYear || kind_ == akPrevMonth;
  const int chevrons = kind_ == akPrevYear || kind_ == akNextYear ? 2 : 1;
  const vcl::TColor color = hovered_ ? kArrowHotColor : kArrowColor;
  const int cy = Height() / 2;
  // The offset of the last column: 4 for one chevron, 9 for two, with one more pixel for the
  // thickness. In a control 20 wide, two chevrons start at 5 and one at 8.
  const int width = 4 + (chevrons - 1) * 5;
  const int x0 = (Width() - width) / 2;
  for (int c = 0; c < chevrons; ++c) {
    for (int i = 0; i <= 4; ++i) {
      // The apex points away from the middle of the header.
      const int x = x0 + c * 5 + (left ? 4 - i : i);
      // The arms start 4 pixels above and below cy and meet on it at i = 4.
      canvas.SetPixel(x, cy - 4 + i, color);
      canvas.SetPixel(x, cy + 4 - i, color);
      canvas.SetPixel(x + 1, cy - 4 + i, color);
      canvas.SetPixel(x + 1, cy + 4 - i, color);
    }
  }
}

TCalendarGrid::TCalendarGrid(vcl::TComponent* owner, TCalendarInfo& calendar)
    : vcl::TCustomControl(owner), calendar_(calendar) {}

vcl::TRect TCalendarGrid::CellRect(int col, int row) const {
  const int inner = Width() - 2 * kSideMargin;
  const int cols = calendar_.ColCount(), rows = calendar_.RowCount();
  // A cell's right edge is the next one's left edge, so rounding leaves no gaps. With a width of
  // 273 and seven columns the edges are 5, 42, 80 and so on up to 268.
  return {kSideMargin + PartStart(inner, cols, col), PartStart(Height(), rows, row),
          kSideMargin + PartStart(inner, cols, col + 1), PartStart(Height(), rows, row + 1)};
}

bool TCalendarGrid::CellAt(int x, int y, int& col, int& row) const {
  for (row = 0; row < calendar_.RowCount(); ++row) {
    for (col = 0; col < calendar_.ColCount(); ++col) {
      if (CellRect(col, row).Contains({x, y})) return true;
    }
  }
  // The loops leave the counts in col and row, so a miss, such as a point in the side margins, is
  // marked with -1; SetHover and Click rely on that.
  col = row = -1;
  return false;
}

// A sample text for the level, measured in place of the cell's own text so that the highlight does
// not vary with it.
const char* TCalendarGrid::ReferenceText() const {
  switch (calendar_.ViewLevel()) {
    case cmDays: return "29日";
    case cmMonths: return "12月";
    case cmYears: return "9999";
  }
  return "";
}

void TCalendarGrid::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  for (int row = 0; row < calendar_.RowCount(); ++row) {
    for (int col = 0; col < calendar_.ColCount(); ++col) {
      vcl::TCanvasState state(canvas);
      DrawCell(canvas, CellRect(col, row), calendar_.Cell(col, row));
    }
  }
}

void TCalendarGrid::DrawCell(vcl::TCanvas& canvas, const vcl::TRect& rect, TCalendarData& cell) {
  if (OnDrawCell) {
    OnDrawCell(canvas, rect, cell);
    // Text, colour and size are read after the handler, so one that leaves Handled false can still
    // change them; the default drawing then goes over its own.
    if (cell.Handled) return;
  }
  canvas.Font().SetColor(cell.TextColor);
  canvas.Font().SetSize(cell.FontSize);
  canvas.Font().SetStyle({});
  if (cell.Hover || cell.Selected || cell.IsToday) {
    // Hover wins over selected and selected over today, for the back and the text colour alike.
    vcl::TColor back = cell.Hover      ? calendar_.HoverBackColor()
                       : cell.Selected ? calendar_.SelectBackColor()
                                       : calendar_.TodayBackColor();
    canvas.Font().SetColor(cell.Hover      ? calendar_.HoverTextColor()
                           : cell.Selected ? calendar_.SelectTextColor()
                                           : calendar_.TodayTextColor());
    vcl::TRect circle{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    const int wanted = canvas.TextWidth(ReferenceText()) + 12;
    // Narrows a wide area to the sample text, then cuts it to a centred square. With 42 wanted, an
    // area of 98 by 38 becomes 42 wide and then 38; one of 35 by 27 skips the first step and
    // becomes 27.
    if ((circle.Width() - wanted) / 2 > 6) {
      circle.Left += (circle.Width() - wanted) / 2;
      circle.Right = circle.Left + wanted;
    }
    const int w = circle.Width(), h = circle.Height();
    if (w > h) {
      circle.Left += (w - h) / 2;
      circle.Right = circle.Left + h;
    } else {
      circle.Top += (h - w) / 2;
      circle.Bottom = circle.Top + w;
    }
    vcl::SmoothPainter painter(canvas);
    const vcl::TRectF area{double(circle.Left), double(circle.Top), double(circle.Width()), double(circle.Height())};
    painter.FillEllipse(vcl::ColorToArgb(back), area);
    painter.DrawEllipse(vcl::ColorToArgb(back), 1, area);
  }
  // This replaces the size set above, which counted only for measuring ReferenceText.
  canvas.Font().SetHeight(-12);  // a 12-pixel em: the height is in pixels, not points
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  const vcl::TSize size = canvas.TextExtent(cell.Text);
  canvas.TextRect(rect, rect.Left + (rect.Width() - size.cx) / 2 + 1, rect.Top + (rect.Height() - size.cy) / 2,
                  cell.Text);
}

void TCalendarGrid::SetHover(int col, int row) {
  bool changed = false;
  for (int r = 0; r < calendar_.RowCount(); ++r) {
    for (int c = 0; c < calendar_.ColCount(); ++c) {
      TCalendarData& cell = calendar_.Cell(c, r);
      // A cell outside the month is not marked, and -1, -1 matches no cell and so clears the old
      // mark.
      const bool hover = c == col && r == row && cell.InMonth;
      changed |= cell.Hover != hover;
      cell.Hover = hover;
    }
  }
  // Moves within one cell change no flag and cost no repaint.
  if (changed) Invalidate();
}

void TCalendarGrid::WndProc(vcl::TMessage& message) {
  if (message.Msg == vcl::CM_MOUSELEAVE) SetHover(-1, -1);
  vcl::TCustomControl::WndProc(message);
}

void TCalendarGrid::MouseMove(vcl::TShiftState shift, int x, int y) {
  int col = -1, row = -1;
  CellAt(x, y, col, row);
  SetHover(col, row);
  vcl::TCustomControl::MouseMove(shift, x, y);
}

void TCalendarGrid::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  // Click carries no position, so the pressed cell is kept here, and it is the one reported even
  // if the button is released over another cell.
  CellAt(x, y, downCol_, downRow_);
  vcl::TCustomControl::MouseDown(button, shift, x, y);
}

void TCalendarGrid::Click() {
  vcl::TCustomControl::Click();
  // A press outside the cells has left -1 here and reports nothing.
  if (downCol_ >= 0 && OnCellClick) OnCellClick(downCol_, downRow_);
}

}  // namespace controls
