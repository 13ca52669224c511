#pragma once
// TCustomListBox and TListBox: a list of items (strings with objects), one selected, or with
// MultiSelect any number (ExtendedSelect: a click selects one item, Ctrl+click adds or removes, Shift+
// click a range; without it every click toggles). As in the original, OnClick fires when the user
// selects with the mouse or keys, not when code sets ItemIndex or Selected; with MultiSelect ItemIndex is
// the item with the focus rectangle, apart from the selection. Selections follow their entries when
// the items change.

#include <vector>

#include "vcl/controls/form.h"
#include "vcl/controls/item_selection.h"
#include "vcl/controls/list_control.h"

namespace vcl {

enum TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };

class TCustomListBox : public TCustomListControl {
public:
  explicit TCustomListBox(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TCustomListBox>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  void Clear() { Items().Clear(); }

  int ItemIndex() const override;
  // rtl::EOutOfRange outside the items.
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  // The number of selected items with MultiSelect; -1 without it, as the original answers.
  int SelCount() const;
  void ClearSelection();
  void SelectAll();

  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool value) { extendedSelect_ = value; }
  bool Sorted() const { return Items().Sorted(); }
  void SetSorted(bool value) { Items().SetSorted(value); }
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle style);
  // The height of a row: ItemHeight for the owner-drawn styles, else the font's line (lbOwnerDrawVariable:
  // the first guess for each item's own height, list_control.h).
  int ItemHeight() const;
  void SetItemHeight(int height);
  // bsSingle (the default) frames the rows with a one-pixel line; bsNone draws none.
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int index);

  // The row under a point of the client area: the item's index; else -1 when existing, or the
  // number of items.
  int ItemAtPos(TPoint point, bool existing) const;
  TRect ItemRect(int index) const;
  // The user clicks item index (scrolled into view first) with the shift keys given.
  void ClickItem(int index, TShiftState shift = {});

  void DefaultHandler(TMessage& message) override;
  void PaintControl(TCanvas& canvas) override;

protected:
  void ApplyItemIndex(int index) override;
  void ItemsChanged() override;
  bool OwnerDrawn() const override;
  bool VariableItemHeights() const override { return style_ == lbOwnerDrawVariable; }
  int FixedItemHeight() const override { return ItemHeight(); }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  bool WantsKey(uint16_t key) const override;

private:
  // The user's selection of index: the rules of the selection mode, then OnClick.
  void SelectByUser(int index, TShiftState shift);
  void HandleKeyDown(uint16_t key);
  void ScrollIntoView(int index);
  // How many rows fit wholly from row first down (at least one).
  int RowsFittingFrom(int first) const;
  int VisibleRows() const { return RowsFittingFrom(topIndex_); }
  // The width of the frame: 1 with a border, else 0.
  int Edge() const { return borderStyle_ == bsNone ? 0 : 1; }

  TItemSelection selection_;
  TItemSelection focus_;  // the item with the focus rectangle (ItemIndex with MultiSelect)
  int anchor_ = -1;       // where a Shift range starts
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  TListBoxStyle style_ = lbStandard;
  int itemHeight_ = 13;
  int topIndex_ = 0;
  TFormBorderStyle borderStyle_ = bsSingle;
};

class TListBox : public TCustomListBox {
public:
  using TCustomListBox::TCustomListBox;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace vcl
