// TCustomListBox: a frame and the rows from the top index down, each drawn as an item.
#include "vcl/graphics/canvas.h"
#include "vcl/controls/list_box.h"

namespace vcl {

void TCustomListBox::PaintControl(TCanvas& canvas) {
  PaintWith(canvas, [&] {
    // The frame is drawn before the clip is narrowed, since that clip shuts out the edge pixels.
    if (Edge() > 0) {
      canvas.Brush().SetColor(clBtnShadow);
      canvas.FrameRect(ClientRect());
    }
    TCanvasState state(canvas);
    canvas.IntersectClipRect(ClientRect().Inflate(-Edge(), -Edge()));
    int focused = Focused() ? focus_.First() : -1;
    // A row that starts inside the frame is drawn even if its lower part is clipped: with a client
    // height of 100 and a border, a top of 98 is drawn, 99 ends the loop.
    for (int i = topIndex_; i < Items().Count() && ItemRect(i).Top < ClientHeight() - Edge(); ++i) {
      TOwnerDrawState itemState;
      if (selection_.IsSelected(i)) itemState.Include(odSelected);
      if (i == focused) itemState.Include(odFocused);
      if (!IsEnabled()) itemState.Include(odDisabled);
      DrawItem(i, ItemRect(i), itemState);
    }
  });
}

bool TCustomListBox::OwnerDrawn() const {
  return style_ == lbOwnerDrawFixed || style_ == lbOwnerDrawVariable || style_ == lbVirtualOwnerDraw;
}

}  // namespace vcl
