/*
 * Implements selection, scrolling and hit testing for a list box. Two TItemSelections hold the
 * state: selection_ has the selected lines and focus_ the current one. With single selection they
 * are set together, while with multiple selection ItemIndex moves only the focus. Scrolling and
 * geometry start from topIndex_ and add up row heights one by one, since rows may differ in
 * height. ItemsChanged has to follow each change to the list so that this state still fits it.
 */
#include "vcl/controls/list_box.h"

#include <algorithm>

#include "vcl/data/changed_field.h"
#include "vcl/graphics/text_layout.h"

namespace vcl {

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomListControl(owner) { SetBounds(0, 0, 121, 97); }

const TComponentClass& TCustomListBox::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TCustomListBox>("TCustomListBox", &TCustomListControl::StaticClass());
  return cls;
}

const TComponentClass& TListBox::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TListBox>("TListBox", &TCustomListBox::StaticClass());
  return cls;
}

const rtl::PropertyTable<TCustomListBox>& TCustomListBox::StaticProperties() {
  static const rtl::PropertyTable<TCustomListBox> table = [] {
    using C = TCustomListBox;
    rtl::PropertyTable<C> t("TCustomListBox", TWinControl::StaticProperties());
    t.AddInteger("ItemIndex", &C::ItemIndex, &C::SetItemIndex)
        .AddBoolean("MultiSelect", &C::MultiSelect, &C::SetMultiSelect)
        .AddBoolean("ExtendedSelect", &C::ExtendedSelect, &C::SetExtendedSelect)
        .AddBoolean("Sorted", &C::Sorted, &C::SetSorted)
        .AddEnum("Style", {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual", "lbVirtualOwnerDraw"},
                 &C::Style, &C::SetStyle)
        .AddInteger("ItemHeight", &C::ItemHeight, &C::SetItemHeight)
        .AddEnum("BorderStyle", {"bsNone", "bsSingle"}, &C::BorderStyle, &C::SetBorderStyle);
    return t;
  }();
  return table;
}

// With multiple selection this is the focused line, which need not be selected.
int TCustomListBox::ItemIndex() const { return multiSelect_ ? focus_.First() : selection_.First(); }

void TCustomListBox::ApplyItemIndex(int index) {
  focus_.SelectOnly(Items(), index);
  if (!multiSelect_) selection_.SelectOnly(Items(), index);
  anchor_ = index;
  // An index of -1 clears the current line without scrolling.
  if (index >= 0) ScrollIntoView(index);
  Invalidate();
}

bool TCustomListBox::Selected(int index) const {
  if (index < 0 || index >= Items().Count()) {
    throw rtl::EOutOfRange("List index out of bounds (" + std::to_string(index) + ")");
  }
  return selection_.IsSelected(index);
}

void TCustomListBox::SetSelected(int index, bool selected) {
  // Selected also does the range check, so a bad index throws here before anything changes.
  if (Selected(index) == selected) return;
  if (multiSelect_) {
    selection_.Select(Items(), index, selected);
  } else {
    SetItemIndex(selected ? index : -1);
  }
  Invalidate();
}

// With single selection the answer is -1 even when a line is selected; use ItemIndex there.
int TCustomListBox::SelCount() const { return multiSelect_ ? selection_.Count() : -1; }

void TCustomListBox::ClearSelection() {
  selection_.Clear();
  // With multiple selection the focus stays, so ItemIndex keeps its value.
  if (!multiSelect_) focus_.Clear();
  Invalidate();
}

void TCustomListBox::SelectAll() {
  if (!multiSelect_) return;
  for (int i = 0; i < Items().Count(); ++i) selection_.Select(Items(), i, true);
  Invalidate();
}

void TCustomListBox::SetMultiSelect(bool value) {
  if (value == multiSelect_) return;
  multiSelect_ = value;
  // Going back to single selection leaves just the focused line selected, even if it was not
  // selected before, or none when there is no focus.
  if (!value) selection_.SelectOnly(Items(), focus_.First());
  Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle style) {
  if (ChangeField(*this, style_, style)) ForgetItemHeights();
}

int TCustomListBox::ItemHeight() const {
  // These two styles take their row height from the font; a height set by SetItemHeight is kept
  // but has effect only in the other styles.
  return style_ == lbStandard || style_ == lbVirtual ? FontMetric(Font()).Height : itemHeight_;
}

void TCustomListBox::SetItemHeight(int height) {
  if (height <= 0 || height == itemHeight_) return;
  itemHeight_ = height;
  ForgetItemHeights();
  Invalidate();
}

void TCustomListBox::SetTopIndex(int index) {
  // An empty list gives the range 0 to 0, so the top index is never negative.
  index = std::clamp(index, 0, std::max(0, Items().Count() - 1));
  if (index == topIndex_) return;
  topIndex_ = index;
  Invalidate();
}

void TCustomListBox::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style == bsNone ? bsNone : bsSingle;
  Invalidate();
}

int TCustomListBox::RowsFittingFrom(int first) const {
  int room = ClientHeight() - 2 * Edge(), rows = 0;
  // Only the height test ends this loop, so it counts rows beyond the last item as well and needs
  // ItemHeightOf to answer for them. A room of 93 with rows of 13 gives 7.
  for (int i = first;; ++i) {
    int height = ItemHeightOf(i);
    if (height > room) break;
    room -= height;
    ++rows;
  }
  // Counting at least one row means that a top row taller than the box still passes for visible,
  // and ScrollIntoView leaves it where it is.
  return std::max(1, rows);
}

void TCustomListBox::ScrollIntoView(int index) {
  if (index < topIndex_) {
    SetTopIndex(index);
    return;
  }
  if (index < topIndex_ + VisibleRows()) return;
  // The highest top row that still shows index wholly at the bottom.
  int top = index, room = ClientHeight() - 2 * Edge() - ItemHeightOf(index);
  while (top > 0 && ItemHeightOf(top - 1) <= room) room -= ItemHeightOf(--top);
  SetTopIndex(top);
}

void TCustomListBox::ItemsChanged() {
  selection_.Follow(Items());
  focus_.Follow(Items());
  // A shorter list may end above the old top: 20 becomes 4 when five items remain.
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, Items().Count() - 1));
  Invalidate();
}

TRect TCustomListBox::ItemRect(int index) const {
  int top = Edge();
  for (int i = topIndex_; i < index; ++i) top += ItemHeightOf(i);
  for (int i = index; i < topIndex_; ++i) top -= ItemHeightOf(i);
  return Bounds(Edge(), top, ClientWidth() - 2 * Edge(), ItemHeightOf(index));
}

int TCustomListBox::ItemAtPos(TPoint point, bool existing) const {
  if (ClientRect().Inflate(-Edge(), -Edge()).Contains(point)) {
    int bottom = Edge();
    for (int i = topIndex_; i < Items().Count() && bottom < ClientHeight() - Edge(); ++i) {
      bottom += ItemHeightOf(i);
      // The point is already known to lie inside the edge, so the first row whose bottom is below
      // it contains it. A last row that is cut off still counts.
      if (point.Y < bottom) return i;
    }
  }
  // Reached for points on the edge, outside the box or below the last item; Count can then serve
  // as the position after the end.
  return existing ? -1 : Items().Count();
}

}  // namespace vcl
