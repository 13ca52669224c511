#pragma once
// TCustomListBox and TListBox: a list of items (strings with objects), one selected, or with
// MultiSelect any number (ExtendedSelect: a click selects one item, Ctrl+click adds or removes, Shift+
// click a range; without it every click toggles). As in the original, OnClick fires when the user
// selects with the mouse or keys, not when code sets ItemIndex or Selected; with MultiSelect ItemIndex is
// the item with the focus rectangle, apart from the selection. Selections follow their entries when
// the items change.

#include <vector>

#include "vcl/item_selection.h"
#include "vcl/owned_strings.h"
#include "vcl/owner_draw.h"
#include "vcl/paint_target.h"
#include "vcl/win_control.h"

namespace vcl {

enum TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };

class TCustomListBox : public TWinControl, public TPaintTarget {
public:
  explicit TCustomListBox(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TCustomListBox>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  rtl::StringList& Items() { return items_; }
  const rtl::StringList& Items() const { return items_; }
  void SetItems(const rtl::StringList& items) { items_.Assign(items); }
  void AddItem(const std::string& text, TObject* object) { items_.AddObject(text, object); }
  TObject* ItemObject(int index) const { return static_cast<TObject*>(items_.Objects(index)); }
  void Clear() { items_.Clear(); }

  int ItemIndex() const;
  // An index outside the items means -1.
  void SetItemIndex(int index);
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
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool value) { items_.SetSorted(value); }
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle style);
  // The height of a row: ItemHeight for the owner-drawn styles, else the font's line.
  int ItemHeight() const;
  void SetItemHeight(int height);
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
  void Loaded() override;
  // "Items.Strings" of a layout.
  bool ReadLayoutProperty(std::string_view path, const LayoutValue& value) override;

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

protected:
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  bool WantsKey(uint16_t key) const override;

private:
  // The user's selection of index: the rules of the selection mode, then OnClick.
  void SelectByUser(int index, TShiftState shift);
  void HandleKeyDown(uint16_t key);
  void ItemsChanged();
  void ScrollIntoView(int index);
  int VisibleRows() const;

  TOwnedStrings items_;
  TItemSelection selection_;
  TItemSelection focus_;  // the item with the focus rectangle (ItemIndex with MultiSelect)
  int anchor_ = -1;       // where a Shift range starts
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  TListBoxStyle style_ = lbStandard;
  int itemHeight_ = 13;
  int topIndex_ = 0;
  int loadedItemIndex_ = -1;
};

class TListBox : public TCustomListBox {
public:
  using TCustomListBox::TCustomListBox;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace vcl
