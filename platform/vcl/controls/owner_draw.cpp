/*
 * Fills an item's rectangle and writes its one line of text over it.
 */
#include "vcl/controls/owner_draw.h"

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"

namespace vcl {

void PaintListItem(TCanvas& canvas, const TRect& rect, const std::string& text, TOwnerDrawState state) {
  bool selected = state.Contains(odSelected);
  canvas.Brush().SetColor(selected ? clHighlight : clWindow);
  canvas.FillRect(rect);
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // Disabled is tested first, so a disabled selected item has grey text on the highlight.
  canvas.Font().SetColor(state.Contains(odDisabled) ? clGrayText : selected ? clHighlightText : clWindowText);
  TRect textRect{rect.Left + 2, rect.Top, rect.Right, rect.Bottom};
  // DT_NOPREFIX keeps an ampersand as plain text.
  DrawText(canvas, text, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace vcl
