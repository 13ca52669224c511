// TCustomComboBox: a framed face showing the chosen item (drawn as the list draws it, so owner drawing
// shows here too) or the edit text, and the drop button with its arrow.
#include "vcl/graphics/canvas.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/combo_box_button.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/kernel/text_chars.h"

namespace vcl {

void TCustomComboBox::PaintControl(TCanvas& canvas) {
  PaintWith(canvas, [&] {
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(ClientRect());
    TRect inner = ClientRect().Inflate(-1, -1);
    TRect button{inner.Right - kComboButtonWidth, inner.Top, inner.Right, inner.Bottom};
    PaintFace(canvas, {inner.Left, inner.Top, button.Left, inner.Bottom});
    PaintButton(canvas, button);
  });
}

void TCustomComboBox::PaintFace(TCanvas& canvas, const TRect& rect) {
  TCanvasState state(canvas);
  canvas.IntersectClipRect(rect);
  if (IsListStyle()) {
    TOwnerDrawState drawState{odComboBoxEdit};
    if (Focused()) drawState.Include(odSelected).Include(odFocused);
    if (!IsEnabled()) drawState.Include(odDisabled);
    if (ItemIndex() >= 0) DrawItem(ItemIndex(), rect, drawState);
    return;
  }
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().SetColor(IsEnabled() ? Font().Color() : clGrayText);
  int x = rect.Left + 2;
  int y = rect.Top + (rect.Height() - canvas.TextHeight(Text())) / 2;
  canvas.TextOut(x, y, Text());
  if (Focused() && SelLength() > 0) {
    canvas.Brush().SetColor(clHighlight);
    canvas.Font().SetColor(clHighlightText);
    canvas.TextOut(x + canvas.TextWidth(CharPrefix(Text(), SelStart())), y, SelText());
  }
}

void TCustomComboBox::PaintButton(TCanvas& canvas, const TRect& rect) {
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(rect);
  TColor arrow = IsEnabled() ? clWindowText : clGrayText;
  canvas.Pen().SetColor(arrow);
  canvas.Brush().SetColor(arrow);
  int cx = (rect.Left + rect.Right) / 2, cy = (rect.Top + rect.Bottom) / 2;
  // Pointing up while the list is open, down while it is closed.
  int tip = droppedDown_ ? -2 : 2;
  TPoint points[] = {{cx - 3, cy - tip}, {cx + 3, cy - tip}, {cx, cy + tip}};
  canvas.Polygon(points);
}

}  // namespace vcl
