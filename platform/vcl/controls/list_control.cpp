/*
 * Holds the item list, the item heights and the drawing choice for controls that show items. A
 * change to the items drops the cached heights and then calls the derived class, which also
 * supplies the selection and the style through virtual methods. Heights are measured lazily, on
 * the first request for each item.
 */
#include "vcl/controls/list_control.h"

#include <algorithm>

#include "vcl/layout/layout_strings.h"

namespace vcl {

TCustomListControl::TCustomListControl(TComponent* owner)
    : TWinControl(owner), items_([this] {
        // The heights go first, so a derived class that lays out rows in ItemsChanged does not
        // meet stale ones.
        ForgetItemHeights();
        ItemsChanged();
      }) {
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
  // The raw index is kept because the items may not be loaded yet, in which case the next line
  // applies -1; Loaded applies it again.
  if (ComponentState().Contains(csLoading)) loadedItemIndex_ = index;
  ApplyItemIndex(index < 0 || index >= items_.Count() ? -1 : index);
}

bool TCustomListControl::ReadLayoutProperty(std::string_view path, const LayoutValue& value) {
  return ReadLayoutStrings(path, "Items", value, items_);
}

void TCustomListControl::Loaded() {
  TWinControl::Loaded();
  if (loadedItemIndex_ >= 0) SetItemIndex(loadedItemIndex_);
  loadedItemIndex_ = -1;
}

int TCustomListControl::ItemHeightOf(int index) const {
  if (!VariableItemHeights() || index < 0 || index >= items_.Count()) return std::max(1, FixedItemHeight());
  auto at = static_cast<size_t>(index);
  // A cache of the wrong size is rebuilt with zeros, each meaning not measured yet.
  if (measured_.size() != static_cast<size_t>(items_.Count())) measured_.assign(static_cast<size_t>(items_.Count()), 0);
  if (measured_.at(at) > 0) return measured_[at];
  int height = FixedItemHeight();
  // Measuring only fills the cache of heights; the control itself stays as it is.
  const_cast<TCustomListControl*>(this)->MeasureItem(index, height);
  // Raising a handler's 0 or negative height to 1 also keeps 0 free as the mark for an unmeasured
  // item.
  height = std::max(1, height);
  if (at < measured_.size()) measured_[at] = height;  // the handler may have changed the items
  return height;
}

void TCustomListControl::MeasureItem(int index, int& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomListControl::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OwnerDrawn() && OnDrawItem) {
    OnDrawItem(this, index, rect, state);
  } else {
    PaintListItem(*Canvas(), rect, items_[index], state);
  }
}

}  // namespace vcl
