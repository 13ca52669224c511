/*
 * Draws one header cell: the frame and fill first, then the caption, shortened to the cell's width
 * and centred by column geometry. A sender that is no tree, or a column outside the header, still
 * gets the frame but no text.
 */
#include "common/tree_header_cell.h"

#include "common/header_caption.h"
#include "grid/virtual_string_tree.h"
#include "vcl/graphics/canvas.h"

namespace common {

namespace {

// The right edge of the visible column with the highest index below column; 0 when there is none.
int RightOfPreviousVisibleColumn(const grid::TVirtualStringTree& tree, int column) {
  // Hidden columns are passed over, so the caption lines up with the nearest column that is really
  // shown on the left.
  for (int c = column - 1; c >= 0; --c) {
    if (tree.Header().Column(c).Visible()) {
      return tree.ColumnRect(c).Left + tree.Header().Column(c).Width();
    }
  }
  return 0;
}

void PaintCellFrame(vcl::TCanvas& canvas, const vcl::TRect& rect) {
  canvas.Pen().SetColor(kTreeHeaderLineColor);
  canvas.Pen().SetWidth(1);
  canvas.MoveTo(rect.Left, rect.Bottom - 1);
  canvas.LineTo(rect.Right, rect.Bottom - 1);
  canvas.MoveTo(rect.Right - 1, rect.Top);
  canvas.LineTo(rect.Right - 1, rect.Bottom);
  canvas.Brush().SetColor(kTreeHeaderFillColor);
  // The fill stops one pixel short of the right and bottom edges, where the two lines were just
  // drawn; a full-size fill would paint over them.
  canvas.FillRect({rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1});
}

}  // namespace

void DrawTreeHeaderCell(vcl::TObject* sender, vcl::TCanvas& canvas, int column, const vcl::TRect& rect) {
  PaintCellFrame(canvas, rect);
  const auto* tree = dynamic_cast<const grid::TVirtualStringTree*>(sender);
  if (tree == nullptr || column < 0 || column >= tree->Header().ColumnCount()) return;
  const grid::TVirtualTreeColumn& header = tree->Header().Column(column);
  const std::string caption = FitHeaderCaption(header.Text(), rect.Width(), header.MinWidth(),
                                               [&canvas](const std::string& text) { return canvas.TextWidth(text); });
  if (caption.empty()) return;
  // With the previous column ending at 100, a cell 80 wide and a caption 30 wide, the text starts
  // at 100 + (80 - 30) / 2 = 125.
  const int left = RightOfPreviousVisibleColumn(*tree, column) + (rect.Width() - canvas.TextWidth(caption)) / 2;
  const int top = (rect.Height() - canvas.TextHeight(caption)) / 2;
  canvas.TextOut(left, top, caption);
}

}  // namespace common
