/*
 * Draws the four edges as one connected pen path, changing colour halfway; Right - 1 and Bottom -
 * 1 are the last pixels inside the rectangle.
 */
#include "vcl/controls/button_bevel.h"

#include "vcl/graphics/canvas.h"

namespace vcl {

void PaintButtonBevel(TCanvas& canvas, const TRect& rect, bool sunken) {
  canvas.Pen().SetColor(sunken ? clBtnShadow : clBtnHighlight);
  canvas.MoveTo(rect.Left, rect.Bottom - 1);
  canvas.LineTo(rect.Left, rect.Top);
  canvas.LineTo(rect.Right - 1, rect.Top);
  canvas.Pen().SetColor(sunken ? clBtnHighlight : clBtnShadow);
  canvas.LineTo(rect.Right - 1, rect.Bottom - 1);
  canvas.LineTo(rect.Left, rect.Bottom - 1);
}

}  // namespace vcl
