#pragma once
// TCustomListControl: what list boxes and combo boxes share: items (strings with objects), which a layout
// gives as "Items.Strings"; the index of the chosen item, which a layout gives before the items, so that
// it waits for them until loading ends; and items drawn by their owner (OnDrawItem) in the owner-drawn
// styles, plainly otherwise. In the variable owner-drawn style each item is as high as OnMeasureItem makes
// it, asked once per item (before it is first laid out) until the items, the style or the item height
// change.

#include <string>
#include <vector>

#include "vcl/kernel/owned_strings.h"
#include "vcl/controls/owner_draw.h"
#include "vcl/graphics/paint_target.h"
#include "vcl/controls/win_control.h"

namespace vcl {

class TCustomListControl : public TWinControl, public TPaintTarget {
public:
  explicit TCustomListControl(TComponent* owner);

  static const TComponentClass& StaticClass();  // abstract
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  TEventSlot FindEvent(std::string_view name) override;

  rtl::StringList& Items() { return items_; }
  const rtl::StringList& Items() const { return items_; }
  void SetItems(const rtl::StringList& items) { items_.Assign(items); }
  void AddItem(const std::string& text, TObject* object) { items_.AddObject(text, object); }
  // The object stored with item index.
  TObject* ItemObject(int index) const { return static_cast<TObject*>(items_.Objects(index)); }

  // -1: none.
  virtual int ItemIndex() const = 0;
  // An index outside the items means -1.
  void SetItemIndex(int index);

  bool ReadLayoutProperty(std::string_view path, const LayoutValue& value) override;
  void Loaded() override;

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

protected:
  // Chooses index (an item's, or -1) from code.
  virtual void ApplyItemIndex(int index) = 0;
  // The items changed.
  virtual void ItemsChanged() = 0;
  virtual bool OwnerDrawn() const = 0;
  // Whether items have heights of their own (the variable owner-drawn style).
  virtual bool VariableItemHeights() const = 0;
  // The height of every item otherwise, and the first guess handed to OnMeasureItem.
  virtual int FixedItemHeight() const = 0;
  // The height of item index (at least 1); rows outside the items have the fixed height.
  int ItemHeightOf(int index) const;
  // OnMeasureItem.
  virtual void MeasureItem(int index, int& height);
  // The measured heights no longer hold.
  void ForgetItemHeights() { measured_.clear(); }
  // Draws item index in rect on the control's canvas (while it paints).
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);

private:
  TOwnedStrings items_;
  int loadedItemIndex_ = -1;
  mutable std::vector<int> measured_;  // per item, 0 while not measured
};

}  // namespace vcl
