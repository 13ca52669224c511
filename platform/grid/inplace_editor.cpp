/*
 * Holds the text of one cell while it is edited and filters what is typed into it. Open takes the
 * kind, the cell and the starting text; Type then puts each character to Accepts, which chooses
 * the rule by kind_, while SetText and SetItemIndex go around those rules. Both ways report
 * through Changed, and only when they have changed something. Close hides the editor and empties
 * the lists but leaves text_ readable.
 */
#include "grid/inplace_editor.h"

#include <algorithm>

#include "rtl/number_text.h"
#include "rtl/utf8.h"

namespace grid {

// Assigns text_ directly, so opening does not call OnChange. The lists are left alone: lines added
// before Open are still there afterwards.
void TInplaceEditor::Open(TEditorType kind, int col, int row, const std::string& text) {
  kind_ = kind;
  col_ = col;
  row_ = row;
  text_ = text;
  visible_ = true;
}

void TInplaceEditor::Close() {
  visible_ = false;
  items_.clear();
  relatedItems_.clear();
}

void TInplaceEditor::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Changed();
}

void TInplaceEditor::Changed() {
  if (OnChange) OnChange(text_);
}

namespace {
// The text without its last character.
void DropLastChar(std::string& text) {
  size_t last = 0;
  // Walks from the front so that last ends on the first byte of the final character, however many
  // bytes it has.
  for (size_t i = 0; i < text.size(); i += rtl::Utf8CharLength(text, i)) last = i;
  text.erase(last);
}
}  // namespace

bool TInplaceEditor::Type(std::string_view characters) {
  bool all = true;
  bool changed = false;
  for (size_t i = 0; i < characters.size();) {
    size_t start = i;
    long ch = rtl::DecodeUtf8(characters, i);
    if (ch < 0) {  // malformed byte: refused
      i = start + rtl::Utf8CharLength(characters, start);
      all = false;
    } else if (ch == '\b' && !ReadOnly()) {
      // A backspace on an empty text counts as taken but reports no change.
      if (!text_.empty()) {
        DropLastChar(text_);
        changed = true;
      }
    } else if (Accepts(static_cast<char32_t>(ch))) {
      text_.append(characters.substr(start, i - start));
      changed = true;
    } else {
      all = false;
    }
  }
  // One call of OnChange for the whole run of characters, not one for each.
  if (changed) Changed();
  return all;
}

bool TInplaceEditor::Accepts(char32_t ch) const {
  switch (kind_) {
    case edNormal:
    case edComboEdit:
      return ch >= U' ';
    case edNumeric:
      return AcceptsNumberChar(ch, false, false);
    case edFloat:
      return AcceptsNumberChar(ch, true, false);
    case edMoney:
      return AcceptsNumberChar(ch, true, true);
    case edDateEdit:
    case edjwQuillonDateEdit:
      return (ch >= U'0' && ch <= U'9') || ch == U'-';
    case edComboList:
    case edNuvComboBox:
    case edReadOnly:
      return false;
  }
  return false;
}

// Digits; a leading minus; with decimals one "." (money: at most two digits after it); with separators ",".
bool TInplaceEditor::AcceptsNumberChar(char32_t ch, bool decimals, bool separators) const {
  size_t dot = text_.find('.');
  // With "12.5" the rest from the dot is 2 long, so one more digit fits; with "12.50" it is 3 and
  // the digit is refused.
  if (ch >= U'0' && ch <= U'9') return !(kind_ == edMoney && dot != std::string::npos && text_.size() - dot > 2);
  if (ch == U'-') return text_.empty();
  if (ch == U'.') return decimals && dot == std::string::npos;
  if (ch == U',') return separators && dot == std::string::npos;
  return false;
}

int TInplaceEditor::ItemIndex() const {
  // Among equal lines the first one wins, and RelatedItem then answers that line's code.
  auto it = std::find(items_.begin(), items_.end(), text_);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TInplaceEditor::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) {
    throw rtl::EOutOfRange("Item index " + rtl::IntToStr(index) + " is outside the list");
  }
  SetText(index < 0 ? std::string() : items_[index]);
}

std::string TInplaceEditor::RelatedItem() const {
  int index = ItemIndex();
  return index >= 0 && index < static_cast<int>(relatedItems_.size()) ? relatedItems_[index] : std::string();
}

}  // namespace grid
