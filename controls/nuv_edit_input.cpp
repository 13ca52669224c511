// TNuvEdit: what the keyboard and the mouse may do: Enter as Tab, the characters each input style lets
// through, the check of pasted text for signed decimals, and the first click selecting the whole text.
#include "controls/nuv_edit.h"

#include "controls/enter_char.h"
#include "win/clipboard.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace controls {

namespace {

constexpr char32_t kCopyChar = 3;       // Ctrl+C
constexpr char32_t kBackspaceChar = 8;
constexpr char32_t kPasteChar = 22;     // Ctrl+V
constexpr char32_t kCutChar = 24;       // Ctrl+X

bool IsDigit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

bool Has(const std::string& text, char ch) { return text.find(ch) != std::string::npos; }

void EmptyTheClipboard() {
  if (!win::OpenClipboard(0)) return;
  win::EmptyClipboard();
  win::CloseClipboard();
}

}  // namespace

void TNuvEdit::KeyPress(char32_t& key) {
  vcl::TCustomEdit::KeyPress(key);
  if (key == kEnterChar && tabOnEnter_) {
    // The window wants Enter for itself; a Tab of its own moves the focus on once this key is done.
    win::PostMessage(Handle(), win::WM_KEYDOWN, win::VK_TAB, 0);
    key = 0;
    return;
  }
  if (key != kCopyChar) FilterKey(key);
}

void TNuvEdit::FilterKey(char32_t& key) const {
  const std::string& text = Text();
  switch (inputStyle_) {
    case ISText: return;
    case IsFloat:
      if (key == kPasteChar) {
        if (!AcceptsFloatPaste()) key = 0;
      } else if (key == U'.' || key == U'-') {
        if (Has(text, static_cast<char>(key))) key = 0;
      } else if (key != kBackspaceChar && key != kCutChar && !IsDigit(key)) {
        key = 0;
      }
      return;
    case ISPercent:
    case ISNumber:
    case IsCurrency:
      if (key == kPasteChar) return;
      if (key == U'.' ? Has(text, '.') : key != kBackspaceChar && !IsDigit(key)) key = 0;
      return;
  }
}

// Clipboard text for a signed decimal: no second sign or point, nothing but signs, points and digits. Text
// with anything else is thrown away.
bool TNuvEdit::AcceptsFloatPaste() const {
  std::string pasted = win::GetClipboardText();
  const std::string& text = Text();
  if ((Has(text, '-') && Has(pasted, '-')) || (Has(text, '.') && Has(pasted, '.'))) return false;
  if (pasted.find_first_not_of("-.0123456789") != std::string::npos) {
    EmptyTheClipboard();
    return false;
  }
  return true;
}

// The window is made as a multi-line edit, which keeps Enter from the form's default button.
bool TNuvEdit::WantsKey(uint16_t key) const {
  return key == win::VK_RETURN || vcl::TCustomEdit::WantsKey(key);
}

void TNuvEdit::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  if (button == vcl::mbLeft && !wholeTextSelected_) {
    SelectAll();
    wholeTextSelected_ = true;
  }
  vcl::TCustomEdit::MouseUp(button, shift, x, y);
}

}  // namespace controls
