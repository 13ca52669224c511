// TCustomListBox: a frame and the rows from the top index down, each drawn as an item.
#include "vcl/canvas.h"
#include "vcl/list_box.h"

namespace vcl {

// The border is drawn first and the clip is then narrowed by one pixel on each side, so the rows
// that follow cannot paint over it.
void TCustomListBox::PaintControl(TCanvas& canvas) {
  PaintWith(canvas, [&] {
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(ClientRect());
    TCanvasState state(canvas);
    canvas.IntersectClipRect(ClientRect().Inflate(-1, -1));
    // No row has index -1, so a list without the input focus marks none as focused.
    int focused = Focused() ? focus_.First() : -1;
    // With a client height of 100, a row starting at 98 is still drawn, clipped, and one starting
    // at 99 ends the loop.
    for (int i = topIndex_; i < items_.Count() && ItemRect(i).Top < ClientHeight() - 1; ++i) {
      TOwnerDrawState itemState;
      if (selection_.IsSelected(i)) itemState.Include(odSelected);
      if (i == focused) itemState.Include(odFocused);
      if (!IsEnabled()) itemState.Include(odDisabled);
      DrawItem(i, ItemRect(i), itemState);
    }
  });
}

void TCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  bool ownerDrawn = style_ == lbOwnerDrawFixed || style_ == lbOwnerDrawVariable || style_ == lbVirtualOwnerDraw;
  // An owner-drawn style with no handler assigned falls back to the standard item drawing.
  if (ownerDrawn && OnDrawItem) {
    OnDrawItem(this, index, rect, state);
  } else {
    PaintListItem(*Canvas(), rect, items_[index], state);
  }
}

}  // namespace vcl
