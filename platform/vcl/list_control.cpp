/*
 * Common behaviour of controls that show a list of items: changes to the list call ItemsChanged,
 * and a checked index goes on to ApplyItemIndex. During loading the requested index is also
 * remembered, and Loaded applies it again once the items have been read.
 */
#include "vcl/list_control.h"

#include "vcl/layout_strings.h"

namespace vcl {

TCustomListControl::TCustomListControl(TComponent* owner)
    : TWinControl(owner), items_([this] { ItemsChanged(); }) {
  SetTabStop(true);
  SetColor(clWindow);
  SetControlStyle(ControlStyle().Exclude(csClickEvents));
}

const TComponentClass& TCustomListControl::StaticClass() {
  static const TComponentClass cls("TCustomListControl", &TWinControl::StaticClass(), nullptr);
  return cls;
}

TEventSlot TCustomListControl::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnDrawItem", &OnDrawItem}, {"OnMeasureItem", &OnMeasureItem}});
  return std::holds_alternative<std::monostate>(slot) ? TWinControl::FindEvent(name) : slot;
}

void TCustomListControl::SetItemIndex(int index) {
  // The index is kept unchecked, as the items may not be there yet: 2 on an empty list applies -1
  // now and 2 in Loaded.
  if (ComponentState().Contains(csLoading)) loadedItemIndex_ = index;
  ApplyItemIndex(index < 0 || index >= items_.Count() ? -1 : index);
}

bool TCustomListControl::ReadLayoutProperty(std::string_view path, const LayoutValue& value) {
  return ReadLayoutStrings(path, "Items", value, items_);
}

void TCustomListControl::Loaded() {
  TWinControl::Loaded();
  if (loadedItemIndex_ >= 0) SetItemIndex(loadedItemIndex_);
  // Forgotten after use, so that another call of Loaded does not bring back an old selection.
  loadedItemIndex_ = -1;
}

void TCustomListControl::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OwnerDrawn() && OnDrawItem) {
    OnDrawItem(this, index, rect, state);
  } else {
    PaintListItem(*Canvas(), rect, items_[index], state);
  }
}

}  // namespace vcl
