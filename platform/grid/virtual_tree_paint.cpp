// Painting the tree: the header, then the shown nodes from the top node until the client area is full.
#include "grid/virtual_string_tree.h"
#include "vcl/graphics/draw_text.h"

namespace grid {

namespace {
constexpr int kButtonSize = 9;
constexpr int kGap = 2;
constexpr vcl::TColor kButtonColor = vcl::clGray;

// Centres a box in a row's slot. A 9-pixel box in an 18-pixel slot starts 4 pixels in, as the
// division drops the half. A box larger than the slot sticks out on both sides.
vcl::TRect CentredBox(int left, int top, int width, int rowHeight, int boxWidth, int boxHeight) {
  int x = left + (width - boxWidth) / 2, y = top + (rowHeight - boxHeight) / 2;
  return {x, y, x + boxWidth, y + boxHeight};
}

unsigned AlignFlags(TAlignment align) {
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in the
  // text as it is.
  unsigned flags = vcl::DT_SINGLELINE | vcl::DT_VCENTER | vcl::DT_NOPREFIX | vcl::DT_END_ELLIPSIS;
  if (align == taCenter) flags |= vcl::DT_CENTER;
  if (align == taRightJustify) flags |= vcl::DT_RIGHT;
  return flags;
}
}  // namespace

// Gives -1 for no image: without an image source, without a handler, or when the handler leaves
// the index alone. Hit testing gets here through LayoutRow, so the handler runs for mouse events
// as well as for painting.
int TVirtualStringTree::NodeImageIndex(PVirtualNode node, int column) const {
  if (!images_ || !OnGetImageIndex) return -1;
  bool ghosted = false;
  int index = -1;
  OnGetImageIndex(const_cast<TVirtualStringTree*>(this), node, ikNormal, column, ghosted, index);
  return index;
}

// Painting and hit testing both take their positions from here, so a part is clicked where it is
// drawn. x moves right past each part that is present, and what remains is where the text starts.
TVirtualStringTree::RowLayout TVirtualStringTree::LayoutRow(PVirtualNode node, int top) const {
  RowLayout layout;
  int height = NodeHeight(node);
  layout.row = {0, top, ClientWidth(), top + height};
  vcl::TRect column = ColumnRect(MainColumn());
  layout.main = {column.Left, top, column.Right, top + height};
  const int indents = GetNodeLevel(node) + (options_.Contains(toHideRootButtons) ? 0 : 1);
  // With the column at 0, margin 4 and indent 18, a level 1 node gets x = 4 + 2 * 18 = 40 and its
  // button zone spans 22 to 40. Under toHideRootButtons it gets x = 22 and a zone of 4 to 22.
  int x = layout.main.Left + margin_ + indents * indent_;
  // A top-level node under toHideRootButtons has no indent, so its zone is empty but still marks
  // where the content begins.
  layout.button = indents > 0 ? vcl::TRect{x - indent_, top, x, top + height} : vcl::TRect{x, top, x, top + height};
  if (node->CheckType != ctNone) {
    vcl::TSize size = marks_.Size(node->CheckType == ctRadioButton);
    layout.check = CentredBox(x, top, size.cx, height, size.cx, size.cy);
    x += size.cx + kGap;
  }
  if (NodeImageIndex(node, MainColumn()) >= 0) {
    layout.image = CentredBox(x, top, images_->GlyphWidth(), height, images_->GlyphWidth(), images_->GlyphHeight());
    x += images_->GlyphWidth() + kGap;
  }
  layout.textLeft = x;
  return layout;
}

void TVirtualStringTree::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  paintedNodes_ = 0;
  if (header_.Shown()) PaintHeader(canvas);
  int y = NodeAreaTop();
  // The last row may be cut off by the bottom edge; it is still painted and counted.
  for (PVirtualNode node = TopNode(); node && y < ClientHeight(); node = GetNextVisible(node)) {
    PaintNode(canvas, node, y);
    y += NodeHeight(node);
    ++paintedNodes_;
  }
}

void TVirtualStringTree::PaintHeader(vcl::TCanvas& canvas) {
  for (int c = 0; c < header_.ColumnCount(); ++c) {
    const TVirtualTreeColumn& column = header_.Column(c);
    if (!column.Visible() || column.Width() == 0) continue;
    vcl::TRect cell = ColumnRect(c);
    cell.Bottom = header_.Height();
    // Each cell narrows the clip region, so it has to be restored before the next one, also when
    // the owner-draw branch continues early.
    vcl::TCanvasState saved(canvas);
    canvas.IntersectClipRect(cell);
    canvas.Font().Assign(Font());
    if (header_.Options().Contains(hoOwnerDraw) && OnHeaderDraw) {
      OnHeaderDraw(this, canvas, c, cell);
      continue;
    }
    canvas.Brush().SetColor(header_.Background());
    canvas.FillRect(cell);
    canvas.Pen().SetColor(vcl::clGray);
    // A rectangle's right and bottom edges lie just outside it, hence the -1 to keep the lines
    // within the clipped cell.
    canvas.MoveTo(cell.Right - 1, cell.Top);
    canvas.LineTo(cell.Right - 1, cell.Bottom);
    canvas.MoveTo(cell.Left, cell.Bottom - 1);
    canvas.LineTo(cell.Right, cell.Bottom - 1);
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
    vcl::TRect text = cell.Inflate(-textMargin_, 0);
    vcl::DrawText(canvas, column.Text(), text, AlignFlags(column.Alignment()));
  }
}

void TVirtualStringTree::PaintNode(vcl::TCanvas& canvas, PVirtualNode node, int top) {
  RowLayout layout = LayoutRow(node, top);
  vcl::TCanvasState saved(canvas);
  // Keeps a row from painting over the header or past the client area.
  canvas.IntersectClipRect({0, NodeAreaTop(), ClientWidth(), ClientHeight()});
  if (node->Selected) {
    canvas.Brush().SetColor(selectionColor_);
    // Without toFullRowSelect the fill runs from the text to the main column's right edge, leaving
    // the button, check mark and image unfilled.
    vcl::TRect label{layout.textLeft, top, layout.main.Right, layout.row.Bottom};
    canvas.FillRect(options_.Contains(toFullRowSelect) ? layout.row : label);
  }
  if (options_.Contains(toShowButtons) && HasChildren(node) && !layout.button.IsEmpty()) {
    vcl::TRect box = CentredBox(layout.button.Left, top, indent_, layout.row.Height(), kButtonSize, kButtonSize);
    canvas.Pen().SetColor(kButtonColor);
    canvas.Brush().SetColor(vcl::clWhite);
    canvas.Rectangle(box);
    // In the 9-pixel box the middle is 4 pixels in. The strokes cover offsets 2 to 6, as LineTo
    // leaves out its end point, so they are symmetric.
    int midY = box.Top + kButtonSize / 2, midX = box.Left + kButtonSize / 2;
    canvas.Pen().SetColor(vcl::clBlack);
    canvas.MoveTo(box.Left + 2, midY);
    canvas.LineTo(box.Right - 2, midY);
    // The upright stroke turns the minus into a plus for a collapsed node.
    if (!node->Expanded) {
      canvas.MoveTo(midX, box.Top + 2);
      canvas.LineTo(midX, box.Bottom - 2);
    }
  }
  if (!layout.check.IsEmpty()) {
    marks_.Draw(canvas, layout.check.Left, layout.check.Top, node->CheckType == ctRadioButton,
                node->CheckState == csCheckedNormal);
  }
  if (!layout.image.IsEmpty()) images_->DrawGlyph(canvas, layout.image.Left, layout.image.Top, NodeImageIndex(node, MainColumn()));
  int columns = header_.ColumnCount();
  // Without columns the loop makes a single pass with NoColumn, which passes the test against 0
  // only because it is negative; the break at the end stops it there.
  for (int c = columns == 0 ? NoColumn : 0; c < std::max(columns, 0); ++c) {
    if (c != NoColumn && !header_.Column(c).Visible()) continue;
    vcl::TRect cell = ColumnRect(c);
    cell.Top = top;
    cell.Bottom = layout.row.Bottom;
    vcl::TRect area = cell;
    if (c == MainColumn()) area.Left = layout.textLeft;
    TAlignment align = c == NoColumn ? taLeftJustify : header_.Column(c).Alignment();
    PaintCellText(canvas, node, c, area, align);
    // The handler gets the whole cell, not the area left for text, and draws before the grid
    // lines, which therefore stay on top.
    if (OnAfterCellPaint) OnAfterCellPaint(this, canvas, node, c, cell);
    if (options_.Contains(toShowVertGridLines)) {
      canvas.Pen().SetColor(gridLineColor_);
      canvas.MoveTo(cell.Right - 1, cell.Top);
      canvas.LineTo(cell.Right - 1, cell.Bottom);
    }
    if (c == NoColumn) break;
  }
  if (options_.Contains(toShowHorzGridLines)) {
    canvas.Pen().SetColor(gridLineColor_);
    canvas.MoveTo(0, layout.row.Bottom - 1);
    canvas.LineTo(ClientWidth(), layout.row.Bottom - 1);
  }
}

void TVirtualStringTree::PaintCellText(vcl::TCanvas& canvas, PVirtualNode node, int column, const vcl::TRect& area,
                                       TAlignment align) {
  vcl::TCanvasState saved(canvas);
  canvas.IntersectClipRect(area);
  canvas.Font().Assign(Font());
  if (node->Selected) canvas.Font().SetColor(vcl::clHighlightText);
  // Called after the default font and colour are set, so a handler can override them. It runs
  // before the text is fetched, even for a cell that turns out empty.
  if (OnPaintText) OnPaintText(this, canvas, node, column, ttNormal);
  std::string text = GetText(node, column);
  if (text.empty()) return;
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  vcl::TRect box = area.Inflate(-textMargin_, 0);
  vcl::DrawText(canvas, text, box, AlignFlags(align));
}


}  // namespace grid
