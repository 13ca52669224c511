/*
 * Outlines a cell with the canvas's own pen and a clear brush; both stay set for whatever is drawn
 * next.
 */
#include "velquor/widgets/editable_cell_frame.h"

#include "vcl/graphics/canvas.h"

namespace velquor {

void DrawEditableCellFrame(vcl::TCanvas& canvas, const vcl::TRect& cell, int inset) {
  canvas.Pen().SetColor(kEditableCellFrameColor);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.RoundRect(cell.Left + inset, cell.Top + inset, cell.Right - inset, cell.Bottom - inset, 3, 3);
}

}  // namespace velquor
