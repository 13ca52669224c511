// TCustomComboBox: keys, typed characters and the mouse. The arrows choose the next or previous item
// (F4 or Alt with an arrow opens and closes the list); in the list styles a typed character looks up
// the first item that begins with what was typed within half a second (or, without AutoComplete, the
// next item that begins with the character); in csDropDown it is typed into the edit part, which with
// AutoComplete completes the text to the first item that begins with it.
#include <algorithm>

#include "rtl/clock.h"
#include "rtl/strings.h"
#include "rtl/utf8.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/combo_box_button.h"
#include "vcl/kernel/shift_state.h"
#include "vcl/kernel/text_chars.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/clipboard.h"
#include "win/messages.h"

namespace vcl {

namespace {

constexpr uint64_t kLookUpDelayMs = 500;

}  // namespace

void TCustomComboBox::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case win::WM_KEYDOWN: HandleKeyDown(static_cast<uint16_t>(message.WParam)); return;
    case win::WM_CHAR: HandleChar(static_cast<char32_t>(message.WParam)); return;
    default:
      if (!HandleComboMessage(message)) TWinControl::DefaultHandler(message);
  }
}

bool TCustomComboBox::WantsKey(uint16_t key) const {
  if (key == win::VK_RETURN || key == win::VK_ESCAPE) return droppedDown_;
  return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END;
}

void TCustomComboBox::HandleKeyDown(uint16_t key) {
  TShiftState shift = KeyboardShiftState();
  bool alt = shift.Contains(ssAlt);
  if (key == VK_F4 || (alt && (key == VK_UP || key == VK_DOWN))) {
    SetDroppedDown(!droppedDown_);
  } else if (droppedDown_ && (key == win::VK_RETURN || key == win::VK_ESCAPE)) {
    SetDroppedDown(false);
  } else if (key == VK_UP || key == VK_DOWN) {
    MoveChoice(ItemIndex() + (key == VK_UP ? -1 : 1));
  } else if (key == VK_PRIOR || key == VK_NEXT) {
    MoveChoice(ItemIndex() + (key == VK_PRIOR ? 1 - dropDownCount_ : dropDownCount_ - 1));
  } else if (IsListStyle() && (key == VK_HOME || key == VK_END)) {
    MoveChoice(key == VK_HOME ? 0 : Items().Count() - 1);
  } else if (!IsListStyle() && shift.Contains(ssCtrl) && (key == 'A' || key == 'C' || key == 'V' || key == 'X')) {
    Perform(win::WM_CHAR, key - 'A' + 1, 0);  // the character Ctrl with the letter types
  } else if (!IsListStyle() && key == VK_DELETE) {
    ApplyEdit(editor_.DeleteForward());
  } else if (!IsListStyle() && editor_.MoveCaret(key, shift.Contains(ssShift))) {
    Invalidate();
  }
}

void TCustomComboBox::MoveChoice(int index) {
  if (Items().Count() == 0) return;
  ChooseByUser(std::clamp(index, 0, Items().Count() - 1));
  if (autoCloseUp_) SetDroppedDown(false);
}

void TCustomComboBox::HandleChar(char32_t ch) {
  if (autoDropDown_ && ch >= 0x20) SetDroppedDown(true);
  if (IsListStyle()) {
    LookUpTyped(ch);
  } else {
    TypeIntoEdit(ch);
  }
}

int TCustomComboBox::FindPrefix(std::string_view prefix, int after) const {
  int count = Items().Count();
  for (int step = 1; step <= count; ++step) {
    int i = ((after + step) % count + count) % count;
    if (rtl::StartsText(prefix, Items()[i])) return i;
  }
  return -1;
}

void TCustomComboBox::LookUpTyped(char32_t ch) {
  uint64_t now = rtl::CurrentClock().TickCount64();
  if (!autoComplete_ || now - lastTypedTick_ >= kLookUpDelayMs) typedFilter_.clear();
  lastTypedTick_ = now;
  if (ch == U'\b') {
    typedFilter_ = CharPrefix(typedFilter_, CharCount(typedFilter_) - 1);
    return;
  }
  if (ch < 0x20 || Items().Count() == 0) return;
  rtl::AppendUtf8(typedFilter_, ch);
  int index = autoComplete_ ? FindPrefix(typedFilter_, -1) : FindPrefix(typedFilter_, ItemIndex());
  if (index >= 0) ChooseByUser(index);
}

void TCustomComboBox::TypeIntoEdit(char32_t ch) {
  switch (ch) {
    case 0x01: SelectAll(); return;
    case 0x03:
      if (SelLength() > 0) win::SetClipboardText(SelText());
      return;
    case 0x16: ApplyEdit(editor_.Paste(win::GetClipboardText())); return;
    case 0x18:
      if (SelLength() > 0) win::SetClipboardText(SelText());
      ApplyEdit(editor_.DeleteSelection());
      return;
    case U'\b': ApplyEdit(editor_.Backspace()); return;
    default: break;
  }
  if (ch < 0x20) return;
  // Typing at the end (over a completed tail) completes to an item that begins with the typed text.
  if (autoComplete_ && SelStart() + SelLength() == CharCount(Text())) {
    std::string typed = CharPrefix(Text(), SelStart());
    rtl::AppendUtf8(typed, ch);
    if (Complete(ApplyCharCase(typed, CharCase()))) return;
  }
  ApplyEdit(editor_.Type(ch));
}

bool TCustomComboBox::Complete(const std::string& typed) {
  int index = FindPrefix(typed, -1);
  if (index < 0) return false;
  bool changed = index != ItemIndex();
  chosen_.SelectOnly(Items(), index);
  int typedCount = CharCount(typed);
  TWinControl::SetText(typed + CharSlice(Items()[index], typedCount, CharCount(Items()[index])));
  editor_.Select(typedCount, CharCount(Text()) - typedCount);
  Invalidate();
  if (changed) {
    Click();
    Select();
  }
  return true;
}

void TCustomComboBox::ApplyEdit(const std::optional<TextChange>& change) {
  if (!change) return;
  chosen_.Clear();
  TWinControl::SetText(editor_.Text());
  Invalidate();
  Change();
}

void TCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && (IsListStyle() || x >= Width() - kComboButtonWidth)) SetDroppedDown(!droppedDown_);
  TWinControl::MouseDown(button, shift, x, y);
}

}  // namespace vcl
