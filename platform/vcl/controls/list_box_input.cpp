// TCustomListBox: selecting with the mouse and the keys, each selection the user makes followed by
// OnClick.
#include <algorithm>

#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/list_box.h"
#include "vcl/kernel/shift_state.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"

namespace vcl {

// The mode picks one of three outcomes: toggle one item, select the range from the anchor, or
// select only this one. Ctrl is tested first, so Ctrl+Shift+click toggles. With the anchor at 2,
// Shift+click on 5 selects 2 to 5, and a later Shift+click on 0 selects 0 to 2.
void TCustomListBox::SelectByUser(int index, TShiftState shift) {
  bool toggle = multiSelect_ && (!extendedSelect_ || shift.Contains(ssCtrl));
  if (toggle) {
    selection_.Select(Items(), index, !selection_.IsSelected(index));
  } else if (multiSelect_ && shift.Contains(ssShift) && anchor_ >= 0) {
    selection_.Clear();
    for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i) selection_.Select(Items(), i, true);
  } else {
    selection_.SelectOnly(Items(), index);
  }
  // Shift leaves the anchor where it is, so successive Shift selections all start from the same
  // row.
  if (toggle || !shift.Contains(ssShift)) anchor_ = index;
  focus_.SelectOnly(Items(), index);
  ScrollIntoView(index);
  Invalidate();
  // Click comes last, so a handler finds the selection, focus and anchor already updated.
  Click();
}

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    // A press below the last row gives -1 and leaves the selection as it was.
    int index = ItemAtPos({x, y}, true);
    if (index >= 0) SelectByUser(index, shift);
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TCustomListBox::ClickItem(int index, TShiftState shift) {
  if (index < 0 || index >= Items().Count()) {
    throw rtl::EOutOfRange("List index out of bounds (" + std::to_string(index) + ")");
  }
  TCustomForm* form = ParentForm();
  if (!form) throw EInvalidOperation("List box " + Name() + " is not on a form");
  // Scrolling must come before ItemRect is read, because it can move the row.
  ScrollIntoView(index);
  TRect r = ItemRect(index);
  TPoint p = form->ScreenToClient(ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
  InputDispatcher().MouseDown(*form, p.X, p.Y, mbLeft, shift);
  InputDispatcher().MouseUp(*form, p.X, p.Y, mbLeft, shift);
}

bool TCustomListBox::WantsKey(uint16_t key) const {
  return key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END || key == VK_PRIOR || key == VK_NEXT;
}

void TCustomListBox::DefaultHandler(TMessage& message) {
  if (message.Msg == win::WM_KEYDOWN) {
    HandleKeyDown(static_cast<uint16_t>(message.WParam));
    return;
  }
  TWinControl::DefaultHandler(message);
}

void TCustomListBox::HandleKeyDown(uint16_t key) {
  int count = Items().Count();
  // With no items the clamp below would get an upper bound of -1, under its lower bound.
  if (count == 0) return;
  int current = std::max(0, ItemIndex());
  TShiftState shift = KeyboardShiftState();
  // Passing ssCtrl makes Space toggle the focused item even with ExtendedSelect, where a bare
  // click would replace the selection.
  if (key == win::VK_SPACE && multiSelect_) {
    SelectByUser(current, {ssCtrl});
    return;
  }
  int target;
  switch (key) {
    case VK_UP: target = ItemIndex() < 0 ? 0 : current - 1; break;
    case VK_DOWN: target = ItemIndex() < 0 ? 0 : current + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    // A page is one row less than fits: with 10 visible rows, Page Up from 20 goes to 11.
    case VK_PRIOR: target = current - (VisibleRows() - 1); break;
    case VK_NEXT: target = current + (VisibleRows() - 1); break;
    default: return;
  }
  target = std::clamp(target, 0, count - 1);
  if (multiSelect_ && !extendedSelect_) {
    focus_.SelectOnly(Items(), target);  // the focus moves; Space selects
    ScrollIntoView(target);
    // Without Shift, a key that leaves the index unchanged, such as Up on the first item, fires no
    // OnClick.
    Invalidate();
  } else if (target != ItemIndex() || shift.Contains(ssShift)) {
    SelectByUser(target, shift.Contains(ssShift) ? TShiftState{ssShift} : TShiftState{});
  }
}

}  // namespace vcl
