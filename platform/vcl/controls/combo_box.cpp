/*
 * Keeps the chosen item, the shown text and the open state of a combo box in step. Choices go
 * through ApplyItemIndex, which updates the selection and then the text; user choices add events
 * on top through ChooseByUser. In the list styles the text always derives from the chosen item,
 * while the edit styles hold free text, mirrored into the editor when CM_TEXTCHANGED arrives.
 */
#include "vcl/controls/combo_box.h"

#include "rtl/exception.h"

namespace vcl {

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TCustomListControl(owner) {
  SetBounds(0, 0, 145, 21);
}

const TComponentClass& TCustomComboBox::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TCustomComboBox>("TCustomComboBox", &TCustomListControl::StaticClass());
  return cls;
}

const TComponentClass& TComboBox::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TComboBox>("TComboBox", &TCustomComboBox::StaticClass());
  return cls;
}

TEventSlot TCustomComboBox::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnChange", &OnChange},
                                         {"OnSelect", &OnSelect},
                                         {"OnDropDown", &OnDropDown},
                                         {"OnCloseUp", &OnCloseUp}});
  return std::holds_alternative<std::monostate>(slot) ? TCustomListControl::FindEvent(name) : slot;
}

void TCustomComboBox::Clear() {
  Items().Clear();
  // The qualified call bypasses this class's SetText, which in a list style would turn the empty
  // text into SetItemIndex(-1).
  TWinControl::SetText("");
}

int TCustomComboBox::ItemIndex() const { return chosen_.First(); }

void TCustomComboBox::ApplyItemIndex(int index) {
  // The selection must change first, because ShowChosenText reads the index back from it.
  chosen_.SelectOnly(Items(), index);
  ShowChosenText();
}

void TCustomComboBox::ShowChosenText() {
  int index = ItemIndex();
  TWinControl::SetText(index >= 0 ? Items()[index] : std::string());
  Invalidate();
}

void TCustomComboBox::SetText(const std::string& text) {
  if (!IsListStyle()) {
    TWinControl::SetText(ApplyCharCase(text, CharCase()));
  } else if (text.empty()) {
    SetItemIndex(-1);
  } else if (int index = Items().IndexOf(text); index >= 0) {
    SetItemIndex(index);
  }
}

void TCustomComboBox::ItemsChanged() {
  // Following comes first so that the text below is taken from the entry's new position.
  chosen_.Follow(Items());
  if (IsListStyle()) {
    ShowChosenText();
  } else if (Items().Count() == 0) {
    TWinControl::SetText("");
  }
  Invalidate();
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
  if (style == style_) return;
  style_ = style;
  // The style decides between fixed and variable item heights, so heights kept from the old style
  // no longer hold.
  ForgetItemHeights();
  if (IsListStyle()) ShowChosenText();
  Invalidate();
}

void TCustomComboBox::SetItemHeight(int height) {
  if (height <= 0 || height == itemHeight_) return;
  itemHeight_ = height;
  ForgetItemHeights();
  Invalidate();
}

void TCustomComboBox::SelectAll() {
  editor_.SelectAll();
  Invalidate();
}

void TCustomComboBox::SetDroppedDown(bool value) {
  if (value == droppedDown_) return;
  if (value) {
    // OnDropDown runs before the window opens, so a handler can still fill the list.
    DropDown();
    droppedDown_ = true;
    OpenPopupWindow();
  } else {
    // Clearing the flag before closing makes a CancelPopup that arrives meanwhile return at once,
    // so OnCloseUp fires only once.
    droppedDown_ = false;
    ClosePopupWindow();
    CloseUp();
  }
  Invalidate();
}

void TCustomComboBox::ClickItem(int index) {
  // The range is checked before the enabled state, so a bad index throws even on a disabled
  // control.
  if (index < 0 || index >= Items().Count()) {
    throw rtl::EOutOfRange("List index out of bounds (" + std::to_string(index) + ")");
  }
  if (!IsEnabled()) return;
  // When the list is already open this does nothing, and only the closing events follow.
  SetDroppedDown(true);
  SetDroppedDown(false);
  ChooseByUser(index);
}

void TCustomComboBox::ChooseByUser(int index) {
  // Picking the item already chosen fires neither OnClick nor OnSelect nor OnChange.
  if (index == ItemIndex()) return;
  SetItemIndex(index);
  Click();
  Select();
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  if (OnSelect) {
    OnSelect(this);
  } else {
    Change();
  }
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::WndProc(TMessage& message) {
  // Text from code or a window message: the edit part shows it from its start.
  if (message.Msg == CM_TEXTCHANGED && Text() != editor_.Text()) editor_.Reset(Text());
  TWinControl::WndProc(message);
}

void TCustomComboBox::DoExit() {
  // The list closes before the inherited exit handling, so OnCloseUp comes first.
  SetDroppedDown(false);
  TWinControl::DoExit();
}

}  // namespace vcl
