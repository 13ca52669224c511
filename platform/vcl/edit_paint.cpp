// TCustomEdit: the box painted plainly: a one-pixel frame, the text (or its mask) and, while the box has
// the focus or keeps its selection shown, the selection in the highlight colours.
#include "vcl/canvas.h"
#include "vcl/edit.h"
#include "vcl/text_chars.h"

namespace vcl {

TRect TCustomEdit::TextArea() const {
  int border = borderStyle_ == bsSingle ? 1 : 0;
  TRect r = ClientRect();
  return {r.Left + border + 2, r.Top + border, r.Right - border - 2, r.Bottom - border};
}

void TCustomEdit::PaintControl(TCanvas& canvas) {
  if (borderStyle_ == bsSingle) {
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(ClientRect());
  }
  TCanvasState state(canvas);
  canvas.IntersectClipRect(TextArea());
  canvas.Font().SetColor(IsEnabled() ? Font().Color() : clGrayText);
  PaintText(canvas, TextArea());
}

void TCustomEdit::PaintText(TCanvas& canvas, const TRect& area) {
  std::string shown = DisplayText();
  TSize extent = canvas.TextExtent(shown);
  int x = alignment_ == taRightJustify ? area.Right - extent.cx
          : alignment_ == taCenter     ? area.Left + (area.Width() - extent.cx) / 2
                                       : area.Left;
  int y = area.Top + (area.Height() - extent.cy) / 2;
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.TextOut(x, y, shown);
  PaintSelection(canvas, x, y, shown);
}

void TCustomEdit::PaintSelection(TCanvas& canvas, int x, int y, const std::string& shown) {
  if (SelLength() == 0 || (hideSelection_ && !Focused())) return;
  int left = x + canvas.TextWidth(CharPrefix(shown, SelStart()));
  canvas.Brush().SetColor(clHighlight);
  canvas.Font().SetColor(clHighlightText);
  canvas.TextOut(left, y, CharSlice(shown, SelStart(), SelLength()));
}

}  // namespace vcl
