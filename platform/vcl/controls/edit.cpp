/*
 * Keyboard, mouse, clipboard and code requests all act on editor_, which holds the text, the caret
 * and the selection. An edit comes back from it as a TextChange, and ApplyEdit copies the result
 * into the control's own text. The text change message then reaches TextChanged, which compares
 * the two texts to tell an edit that editor_ already knows from a text set outside it. Both ways
 * end in Change, while caret and selection moves end in CaretMoved.
 */
#include "vcl/controls/edit.h"

#include "vcl/data/changed_field.h"
#include "vcl/kernel/shift_state.h"
#include "vcl/kernel/text_chars.h"
#include "vcl/graphics/text_layout.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/caret.h"
#include "win/clipboard.h"
#include "win/messages.h"

namespace vcl {

namespace {

// The control characters that Ctrl with a letter types.
constexpr char32_t kSelectAllChar = 0x01;  // Ctrl+A
constexpr char32_t kCopyChar = 0x03;       // Ctrl+C
constexpr char32_t kPasteChar = 0x16;      // Ctrl+V
constexpr char32_t kCutChar = 0x18;        // Ctrl+X
constexpr char32_t kUndoChar = 0x1A;       // Ctrl+Z
constexpr char32_t kBackspaceChar = 0x08;

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

const TComponentClass& TCustomEdit::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TCustomEdit>("TCustomEdit", &TWinControl::StaticClass());
  return cls;
}

const TComponentClass& TEdit::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TEdit>("TEdit", &TCustomEdit::StaticClass());
  return cls;
}

// A monostate slot means the name is not one of this class's events, so the search goes on in the
// base class.
TEventSlot TCustomEdit::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnChange", &OnChange}});
  return std::holds_alternative<std::monostate>(slot) ? TWinControl::FindEvent(name) : slot;
}

// The case is converted before the text is stored. ApplyEdit calls the inherited SetText instead,
// so the control's text stays exactly equal to the editor's.
void TCustomEdit::SetText(const std::string& text) { TWinControl::SetText(ApplyCharCase(text, CharCase())); }

void TCustomEdit::WndProc(TMessage& message) {
  if (message.Msg == CM_TEXTCHANGED) TextChanged();
  if (message.Msg == CM_FONTCHANGED) AdjustHeight();
  // The edit owns the thread's caret while it has the focus, as the system's edits do.
  if (message.Msg == CM_ENTER && HandleAllocated()) win::CreateCaret(Handle(), FontMetric(Font()).Height);
  // The caret is shared by the thread, so it is destroyed only while this window still owns it;
  // another window may have taken it already.
  if (message.Msg == CM_EXIT && HandleAllocated() && win::GetCaretOwner() == Handle()) win::DestroyCaret();
  TWinControl::WndProc(message);
}

// An edit that has the focus when its window is made owns the caret from then on.
void TCustomEdit::CreateHandle() {
  TWinControl::CreateHandle();
  if (Focused()) win::CreateCaret(Handle(), FontMetric(Font()).Height);
}

// The control's text changed, through the editor or from outside it (code, a window message).
void TCustomEdit::TextChanged() {
  // Equal texts mean that ApplyEdit brought the change, so caret, scrolling and Modified are kept.
  // Otherwise the editor starts afresh, and the old text must be copied before Reset overwrites
  // it, because DiffText needs both.
  if (Text() != editor_.Text()) {
    std::string before = editor_.Text();
    editor_.Reset(Text());
    scrolledChars_ = 0;
    modified_ = false;
    TextReplaced(DiffText(before, Text()), false);
  }
  if (!ComponentState().Contains(csLoading)) Change();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::TextReplaced(const TextChange&, bool) {}

void TCustomEdit::ApplyEdit(const std::optional<TextChange>& change) {
  // No change, as when there was nothing to delete, leaves Modified alone and fires no OnChange.
  if (!change) return;
  modified_ = true;
  // Descendants follow the change before SetText leads to OnChange, so a handler finds their data
  // in step with the new text.
  TextReplaced(*change, true);
  TWinControl::SetText(editor_.Text());
  CaretMoved();
}

void TCustomEdit::SetPasswordChar(const std::string& ch) {
  // The literal text "#0" stands for no mask; of anything longer only the first character is kept.
  std::string mask = ch == "#0" ? std::string() : CharPrefix(ch, 1);
  if (mask == passwordChar_) return;
  passwordChar_ = mask;
  Invalidate();
}

void TCustomEdit::SetReadOnly(bool value) { ChangeField(*this, readOnly_, value); }

void TCustomEdit::SetCharCase(TEditCharCase charCase) {
  if (charCase == editor_.CharCase) return;
  // The new case must be stored first, since SetText reads it to convert the text.
  editor_.CharCase = charCase;
  SetText(Text());
}

void TCustomEdit::SetHideSelection(bool value) { ChangeField(*this, hideSelection_, value); }

void TCustomEdit::SetAlignment(TAlignment alignment) { ChangeField(*this, alignment_, alignment); }

void TCustomEdit::SetBorderStyle(TFormBorderStyle style) {
  if (ChangeField(*this, borderStyle_, style)) AdjustHeight();
}

void TCustomEdit::SetAutoSize(bool value) {
  autoSize_ = value;
  AdjustHeight();
}

void TCustomEdit::AdjustHeight() {
  // Setting AutoSize to false therefore leaves the height as it is. A font line of 13 pixels gives
  // a height of 21.
  if (!autoSize_ || borderStyle_ != bsSingle || ComponentState().Contains(csLoading)) return;
  SetHeight(FontMetric(Font()).Height + 8);
}

void TCustomEdit::Loaded() {
  // The inherited call comes first because AdjustHeight does nothing while csLoading is set.
  TWinControl::Loaded();
  AdjustHeight();
}

void TCustomEdit::SetSelStart(int start) {
  // This drops the current selection, so a caller that sets both must set SelStart before
  // SelLength.
  editor_.Select(start, 0);
  CaretMoved();
}

void TCustomEdit::SetSelLength(int length) {
  editor_.Select(editor_.SelStart(), length);
  CaretMoved();
}

void TCustomEdit::SetSelText(const std::string& text) {
  // ApplyEdit marks the text as modified, but a replacement made by code must leave the flag as it
  // was.
  bool wasModified = modified_;
  ApplyEdit(editor_.ReplaceSelection(text));
  modified_ = wasModified;
}

void TCustomEdit::SelectAll() {
  editor_.SelectAll();
  CaretMoved();
}

void TCustomEdit::ClearSelection() {
  if (!readOnly_) ApplyEdit(editor_.DeleteSelection());
}

void TCustomEdit::CopyToClipboard() {
  // Without a selection the clipboard keeps what it holds.
  if (passwordChar_.empty() && SelLength() > 0) win::SetClipboardText(SelText());
}

void TCustomEdit::CutToClipboard() {
  // The mask is tested here too: CopyToClipboard would silently skip a masked text, and the
  // deletion after it would then lose the selection.
  if (!passwordChar_.empty() || readOnly_) return;
  CopyToClipboard();
  ApplyEdit(editor_.DeleteSelection());
}

void TCustomEdit::PasteFromClipboard() {
  if (!readOnly_) ApplyEdit(editor_.Paste(win::GetClipboardText()));
}

void TCustomEdit::Undo() {
  if (!readOnly_) ApplyEdit(editor_.Undo());
}

void TCustomEdit::DefaultHandler(TMessage& message) {
  // Characters and key presses end here; other messages go to the base class only if
  // HandleEditMessage does not know them.
  switch (message.Msg) {
    case win::WM_CHAR: HandleChar(static_cast<char32_t>(message.WParam)); return;
    case win::WM_KEYDOWN: HandleKeyDown(static_cast<uint16_t>(message.WParam)); return;
    default:
      if (!HandleEditMessage(message)) TWinControl::DefaultHandler(message);
  }
}

void TCustomEdit::HandleChar(char32_t ch) {
  // Control characters are taken out before Type can insert them. Select all and copy work in a
  // read-only box; the others check readOnly_ here or in the method they call.
  switch (ch) {
    case kSelectAllChar: SelectAll(); return;
    case kCopyChar: CopyToClipboard(); return;
    case kPasteChar: PasteFromClipboard(); return;
    case kCutChar: CutToClipboard(); return;
    case kUndoChar: Undo(); return;
    case kBackspaceChar:
      if (!readOnly_) ApplyEdit(editor_.Backspace());
      return;
    default:
      if (!readOnly_) ApplyEdit(editor_.Type(ch));
  }
}

void TCustomEdit::HandleKeyDown(uint16_t key) {
  TShiftState shift = KeyboardShiftState();
  // Ctrl with Alt is how AltGr arrives on many keyboard layouts, so it must not count as a
  // shortcut.
  bool ctrl = shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
  // Key codes of letters equal their capitals, so 'C' (0x43) gives 0x43 - 0x41 + 1 = 3, which is
  // kCopyChar.
  if (ctrl && (key == 'A' || key == 'C' || key == 'V' || key == 'X' || key == 'Z')) {
    // The character that Ctrl with the letter types, so that OnKeyPress sees it as it would any other.
    Perform(win::WM_CHAR, key - 'A' + 1, 0);
  } else if (key == VK_DELETE && shift.Contains(ssShift)) {
    // Tested before plain Delete, which would otherwise take Shift+Delete and remove the text
    // without copying it.
    CutToClipboard();
  } else if (key == VK_DELETE) {
    if (!readOnly_) ApplyEdit(editor_.DeleteForward());
  } else if (key == VK_INSERT && ctrl) {
    CopyToClipboard();
  } else if (key == VK_INSERT && shift.Contains(ssShift)) {
    PasteFromClipboard();
  } else if (editor_.MoveCaret(key, shift.Contains(ssShift))) {
    CaretMoved();
  }
}

bool TCustomEdit::WantsKey(uint16_t key) const {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END;
}

void TCustomEdit::DoEnter() {
  // Selecting before the inherited call lets code that runs there see the selection and change it.
  if (autoSelect_ && !editor_.MultiLine) SelectAll();
  TWinControl::DoEnter();
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    editor_.MoveCaretTo(CharAtX(x), shift.Contains(ssShift));
    CaretMoved();
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
  if (shift.Contains(ssLeft)) {
    // Passing true keeps the end fixed by the press, so the selection grows or shrinks as the
    // mouse moves.
    editor_.MoveCaretTo(CharAtX(x), true);
    CaretMoved();
  }
  TWinControl::MouseMove(shift, x, y);
}

// The caret position nearest to x on the single line of text.
int TCustomEdit::CharAtX(int x) const {
  // Measured on the shown text; its character indexes fit the real text too, as the mask has one
  // character for each.
  std::string shown = DisplayText();
  int count = CharCount(shown);
  for (int i = 0; i < count; ++i) {
    // With character edges at 3 and 11 the middle is 7: x = 6 gives the position before the
    // character, x = 7 the one after it.
    if (x < (CharX(shown, i) + CharX(shown, i + 1)) / 2) return i;
  }
  return count;
}

std::string TCustomEdit::DisplayText() const {
  if (passwordChar_.empty()) return Text();
  std::string mask;
  // Counted in characters, not bytes, so that a multi-byte letter gets one mask character.
  for (int i = CharCount(Text()); i > 0; --i) mask += passwordChar_;
  return mask;
}

}  // namespace vcl
