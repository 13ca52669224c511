// TCustomEdit: the box painted plainly: a one-pixel frame, the text (or its mask) scrolled to show the
// caret, while the box has the focus or keeps its selection shown, the selection in the highlight colours,
// and the caret while the box has the keyboard focus.
#include "vcl/graphics/canvas.h"
#include "vcl/controls/edit.h"
#include "win/caret.h"
#include "vcl/kernel/text_chars.h"
#include "vcl/graphics/text_layout.h"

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
  int x = CharX(shown, 0);
  int y = area.Top + (area.Height() - extent.cy) / 2;
  TColor textColor = canvas.Font().Color();
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.TextOut(x, y, shown);
  PaintSelection(canvas, x, y, shown);
  canvas.Font().SetColor(textColor);
  PaintCaret(canvas, CharX(shown, Editor().CaretPos()), area, textColor);
}

void TCustomEdit::PaintSelection(TCanvas& canvas, int x, int y, const std::string& shown) {
  if (SelLength() == 0 || (hideSelection_ && !Focused())) return;
  int left = x + canvas.TextWidth(CharPrefix(shown, SelStart()));
  canvas.Brush().SetColor(clHighlight);
  canvas.Font().SetColor(clHighlightText);
  canvas.TextOut(left, y, CharSlice(shown, SelStart(), SelLength()));
}

// A one-pixel bar as high as the font's line, in the text's colour, only in the window with the keyboard
// focus: the focused control of the active form. A window's caret is placed where it is painted (the input
// method puts its candidates there) and shows in its blink's shown phase.
void TCustomEdit::PaintCaret(TCanvas& canvas, int x, const TRect& area, TColor color) {
  const TCustomForm* form = ParentForm();
  if (!Focused() || !form->Active()) return;
  // A window's caret may have been destroyed (a read-only text); one painted without a window has its own.
  if (HandleAllocated() && win::GetCaretOwner() != Handle()) return;
  int height = FontMetric(Font()).Height;
  int top = area.Top + (area.Height() - height) / 2;
  if (HandleAllocated()) {
    win::SetCaretPos(x, top);
    if (!win::CaretBlinkShown()) return;
  }
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(color);
  canvas.FillRect({x, top, x + 1, top + height});
}

}  // namespace vcl
