#pragma once
// TCustomComboBox and TComboBox: a choice from a list of items (strings with objects) that drops down.
// csDropDown has an edit part the user types into; csDropDownList and the owner-drawn styles only
// choose: typed characters look an item up by its beginning and never become text.
//
// Events as the original fires them: OnChange only for the user's change (typing, or choosing an item
// when no OnSelect is set); OnSelect when the user chooses an item; OnClick before either when the
// choice comes from the list; OnDropDown before the list opens and OnCloseUp after it closes. Setting
// ItemIndex, Text or the items from code fires none of them. ItemIndex follows its entry when the items
// change. While a layout is loaded ItemIndex waits for the items, which layouts give after it.
// The open list lies below the box, DroppedWidth wide and DropDownCount rows high (fewer when there are
// fewer items), scrolled to show the chosen item, which it highlights; pictures of the form show it.

#include <algorithm>
#include <string>

#include "vcl/controls/item_selection.h"
#include "vcl/controls/list_control.h"
#include "vcl/controls/popup_window.h"
#include "vcl/controls/text_editor.h"

namespace vcl {

enum TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TCustomListControl, public TPopupWindow {
public:
  explicit TCustomComboBox(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TCustomComboBox>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  // No items and no text.
  void Clear();

  // Choosing an item shows its text (none for -1).
  int ItemIndex() const override;
  // In csDropDown the edit text; in the list styles the chosen item's text, and setting it chooses the
  // item of that text (ASCII case ignored) when there is one.
  void SetText(const std::string& text) override;

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  // The styles without an edit part.
  bool IsListStyle() const { return style_ >= csDropDownList; }
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int count) { dropDownCount_ = std::max(1, count); }
  // The open list's width: never narrower than the box.
  int DroppedWidth() const { return std::max(droppedWidth_, Width()); }
  void SetDroppedWidth(int width) { droppedWidth_ = width; }
  bool DroppedDown() const { return droppedDown_; }
  void SetDroppedDown(bool value);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  bool Sorted() const { return Items().Sorted(); }
  void SetSorted(bool value) { Items().SetSorted(value); }
  bool AutoComplete() const { return autoComplete_; }
  void SetAutoComplete(bool value) { autoComplete_ = value; }
  // Typing opens the list first.
  bool AutoDropDown() const { return autoDropDown_; }
  void SetAutoDropDown(bool value) { autoDropDown_ = value; }
  // Choosing an item with the keys in the open list closes it.
  bool AutoCloseUp() const { return autoCloseUp_; }
  void SetAutoCloseUp(bool value) { autoCloseUp_ = value; }
  int MaxLength() const { return editor_.MaxLength; }
  void SetMaxLength(int length) { editor_.MaxLength = std::max(0, length); }
  TEditCharCase CharCase() const { return editor_.CharCase; }
  void SetCharCase(TEditCharCase charCase) { editor_.CharCase = charCase; }

  // The edit part's selection, in characters.
  int SelStart() const { return editor_.SelStart(); }
  int SelLength() const { return editor_.SelLength(); }
  std::string SelText() const { return editor_.SelText(); }
  void SelectAll();

  // The user chooses item index from the list: it opens (when closed) and closes, then the choice.
  void ClickItem(int index);

  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void PaintControl(TCanvas& canvas) override;

  // The open list.
  TRect PopupBounds() const override;
  void PaintPopup(TCanvas& canvas) override;
  void CancelPopup() override { SetDroppedDown(false); }
  const TControl* PopupOwner() const override { return this; }
  // The pointer over the open list is the list's: a release on a row picks it, as ClickItem does.
  bool PopupMouse(unsigned msg, TPoint screen) override;
  // The first item the open list shows, and how many.
  int DropDownTopIndex() const;
  int DropDownRows() const { return std::min(dropDownCount_, Items().Count()); }

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

protected:
  virtual void Change();
  // The user chose an item: OnSelect when set, else OnChange.
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  void ApplyItemIndex(int index) override;
  void ItemsChanged() override;
  bool OwnerDrawn() const override { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }
  bool VariableItemHeights() const override { return style_ == csOwnerDrawVariable; }
  int FixedItemHeight() const override { return itemHeight_; }

  bool WantsKey(uint16_t key) const override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void DoExit() override;

private:
  // Input
  void HandleKeyDown(uint16_t key);
  void HandleChar(char32_t ch);
  void TypeIntoEdit(char32_t ch);
  void LookUpTyped(char32_t ch);
  void MoveChoice(int index);
  bool Complete(const std::string& typed);
  void ApplyEdit(const std::optional<TextChange>& change);
  // The user chose index: the text, OnClick, then Select, when the choice changed.
  void ChooseByUser(int index);
  int FindPrefix(std::string_view prefix, int after) const;
  bool HandleComboMessage(TMessage& message);

  void ShowChosenText();
  void PaintFace(TCanvas& canvas, const TRect& rect);
  void PaintButton(TCanvas& canvas, const TRect& rect);

  TItemSelection chosen_;
  TextEditor editor_;
  TComboBoxStyle style_ = csDropDown;
  int dropDownCount_ = 8;
  int droppedWidth_ = 0;
  bool droppedDown_ = false;
  int itemHeight_ = 16;
  bool autoComplete_ = true;
  bool autoDropDown_ = false;
  bool autoCloseUp_ = false;
  std::string typedFilter_;     // the beginning typed so far in the list styles
  uint64_t lastTypedTick_ = 0;  // when it was last typed
};

class TComboBox : public TCustomComboBox {
public:
  using TCustomComboBox::TCustomComboBox;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace vcl
