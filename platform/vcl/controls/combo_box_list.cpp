// TCustomComboBox: the open list, a window of its own below the box: a dark frame round the rows, each
// item drawn as the box draws its items (so owner drawing shows here too), the chosen one highlighted.
#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/combo_box.h"
#include "win/messages.h"

namespace vcl {

namespace {

constexpr int kListFrame = 1;

}  // namespace

int TCustomComboBox::DropDownTopIndex() const {
  return std::clamp(ItemIndex() - DropDownRows() + 1, 0, std::max(0, Items().Count() - DropDownRows()));
}

TRect TCustomComboBox::PopupBounds() const {
  int height = 0;
  for (int i = DropDownTopIndex(), n = 0; n < DropDownRows(); ++i, ++n) height += ItemHeightOf(i);
  // An empty list still opens one row high.
  if (DropDownRows() == 0) height = ItemHeightOf(-1);
  TPoint origin = ClientToScreen({0, Height()});
  return Bounds(origin.X, origin.Y, DroppedWidth(), height + 2 * kListFrame);
}

bool TCustomComboBox::PopupMouse(unsigned msg, TPoint screen) {
  if (msg != win::WM_LBUTTONUP) return msg == win::WM_LBUTTONDOWN || msg == win::WM_MOUSEMOVE;
  int y = PopupBounds().Top + kListFrame;
  for (int i = DropDownTopIndex(), n = 0; n < DropDownRows(); ++i, ++n) {
    y += ItemHeightOf(i);
    if (screen.Y < y) {
      ClickItem(i);
      return true;
    }
  }
  return true;  // on the frame below the last row
}

void TCustomComboBox::PaintPopup(TCanvas& canvas) {
  TRect bounds = PopupBounds();
  TRect whole{0, 0, bounds.Width(), bounds.Height()};
  PaintWith(canvas, [&] {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(whole);
    canvas.Brush().SetColor(clWindowFrame);
    canvas.FrameRect(whole);
    TCanvasState state(canvas);
    canvas.IntersectClipRect(whole.Inflate(-kListFrame, -kListFrame));
    int y = kListFrame;
    for (int i = DropDownTopIndex(), n = 0; n < DropDownRows(); ++i, ++n) {
      TOwnerDrawState itemState;
      if (i == ItemIndex()) itemState.Include(odSelected).Include(odFocused);
      if (!IsEnabled()) itemState.Include(odDisabled);
      TRect row = Bounds(kListFrame, y, whole.Width() - 2 * kListFrame, ItemHeightOf(i));
      canvas.Font().Assign(Font());
      DrawItem(i, row, itemState);
      y = row.Bottom;
    }
  });
}

}  // namespace vcl
