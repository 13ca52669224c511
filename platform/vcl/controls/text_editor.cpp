/*
 * Edits a UTF-8 string by character positions, which are turned into byte offsets only where the
 * text is cut. Typing, deleting and pasting first filter their input and then end in Replace,
 * which saves the one undo snapshot, changes the text and leaves an empty selection after the
 * inserted part. Undo swaps that snapshot with the present state. Caret moves by key or mouse end
 * in PlaceCaret, which keeps the caret out of the middle of a CR LF.
 */
#include "vcl/controls/text_editor.h"

#include <algorithm>
#include <climits>

#include "rtl/strings.h"
#include "rtl/utf8.h"
#include "vcl/kernel/text_chars.h"
#include "vcl/kernel/virtual_keys.h"

namespace vcl {

std::string ApplyCharCase(std::string_view text, TEditCharCase charCase) {
  switch (charCase) {
    case ecUpperCase: return rtl::UpperCase(text);
    case ecLowerCase: return rtl::LowerCase(text);
    default: return std::string(text);
  }
}

TextChange DiffText(std::string_view before, std::string_view after) {
  // CharStarts gives one entry more than there are characters, so starts[i + 1] also exists for
  // the last one and the counts are size less one.
  std::vector<size_t> a = CharStarts(before), b = CharStarts(after);
  int countA = static_cast<int>(a.size()) - 1, countB = static_cast<int>(b.size()) - 1;
  auto charOf = [](std::string_view text, const std::vector<size_t>& starts, int i) {
    return text.substr(starts[i], starts[i + 1] - starts[i]);
  };
  int prefix = 0;
  while (prefix < countA && prefix < countB && charOf(before, a, prefix) == charOf(after, b, prefix)) ++prefix;
  // The common end may not reach into the common beginning, or the counts would go negative. From
  // "aa" to "aaa" the prefix is 2, which leaves no room for a suffix, and the change is {2, 0, 1}.
  int suffix = 0;
  while (suffix < countA - prefix && suffix < countB - prefix &&
         charOf(before, a, countA - 1 - suffix) == charOf(after, b, countB - 1 - suffix)) {
    ++suffix;
  }
  return {prefix, countA - prefix - suffix, countB - prefix - suffix};
}

void TextEditor::Reset(std::string text) {
  text_ = std::move(text);
  anchor_ = caret_ = 0;
  undo_.reset();
}

int TextEditor::SelStart() const { return std::min(anchor_, caret_); }
int TextEditor::SelLength() const { return std::abs(caret_ - anchor_); }
std::string TextEditor::SelText() const { return CharSlice(text_, SelStart(), SelLength()); }

void TextEditor::Select(int start, int length) {
  int count = CharCount(text_);
  anchor_ = std::clamp(start, 0, count);
  caret_ = std::clamp(anchor_ + std::max(0, length), 0, count);
}

void TextEditor::SelectAll() { Select(0, CharCount(text_)); }

// Selected characters count as free, because the edit replaces them: a limit of 10 with 8
// characters, 3 of them selected, leaves 5. INT_MAX stands for no limit; a text already over the
// limit leaves 0.
int TextEditor::Room() const {
  if (MaxLength <= 0) return INT_MAX;
  return std::max(0, MaxLength - (CharCount(text_) - SelLength()));
}

std::string TextEditor::CutToRoom(std::string_view text) const {
  int room = Room();
  return room == INT_MAX ? std::string(text) : CharPrefix(text, room);
}

std::optional<TextChange> TextEditor::Replace(int start, int count, std::string_view inserted) {
  // Leaving before the snapshot keeps an edit that changes nothing from overwriting the undo step.
  if (count == 0 && inserted.empty()) return std::nullopt;
  undo_ = Snapshot{text_, anchor_, caret_};
  size_t begin = CharOffset(text_, start);
  // Counted on from begin, so count is measured from the start of the replaced part.
  size_t end = begin + CharOffset(std::string_view(text_).substr(begin), count);
  text_.replace(begin, end - begin, inserted);
  int insertedCount = CharCount(inserted);
  anchor_ = caret_ = start + insertedCount;
  return TextChange{start, count, insertedCount};
}

// Enter counts as two characters, so with room for one it is refused, not cut in half. A bare line
// feed falls under the control characters and is refused; surrogates and values above 0x10FFFF
// have no valid UTF-8 form. Enter and Tab are settled before the numbers-only test.
std::optional<TextChange> TextEditor::Type(char32_t ch) {
  std::string typed;
  if (ch == U'\r') {
    if (!MultiLine) return std::nullopt;
    typed = "\r\n";
  } else if (ch == U'\t' && MultiLine) {
    typed = "\t";
  } else if (ch < 0x20 || ch == 0x7F || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
    return std::nullopt;
  } else if (NumbersOnly && (ch < U'0' || ch > U'9')) {
    return std::nullopt;
  } else {
    rtl::AppendUtf8(typed, ch);
    typed = ApplyCharCase(typed, CharCase);
  }
  if (CharCount(typed) > Room()) return std::nullopt;
  return Replace(SelStart(), SelLength(), typed);
}

std::optional<TextChange> TextEditor::DeleteSelection() {
  return SelLength() > 0 ? Replace(SelStart(), SelLength(), {}) : std::nullopt;
}

std::optional<TextChange> TextEditor::Backspace() {
  if (SelLength() > 0) return DeleteSelection();
  if (caret_ == 0) return std::nullopt;
  // Both characters of a line break go together: with CR LF at 3 and 4 and the caret at 5, the
  // edit is Replace(3, 2).
  int width = caret_ >= 2 && IsLineBreakAt(caret_ - 2) ? 2 : 1;
  return Replace(caret_ - width, width, {});
}

std::optional<TextChange> TextEditor::DeleteForward() {
  if (SelLength() > 0) return DeleteSelection();
  if (caret_ >= CharCount(text_)) return std::nullopt;
  return Replace(caret_, IsLineBreakAt(caret_) ? 2 : 1, {});
}

std::optional<TextChange> TextEditor::Paste(std::string_view text) {
  if (NumbersOnly && !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  text = text.substr(0, text.find('\0'));  // clipboard text ends at its terminating zero
  if (!MultiLine) text = text.substr(0, text.find_first_of("\r\n"));
  // The case is converted first, so the room is measured on the text that will really be inserted.
  std::string pasted = CutToRoom(ApplyCharCase(text, CharCase));
  // Nothing left to insert means no edit, so the selection stays; ReplaceSelection with an empty
  // text deletes it instead.
  if (pasted.empty()) return std::nullopt;
  return Replace(SelStart(), SelLength(), pasted);
}

std::optional<TextChange> TextEditor::ReplaceSelection(std::string_view text) {
  return Replace(SelStart(), SelLength(), CutToRoom(ApplyCharCase(text, CharCase)));
}

std::optional<TextChange> TextEditor::Undo() {
  if (!undo_) return std::nullopt;
  // The old snapshot is moved out before undo_ takes the present state, which is what lets a
  // second Undo redo. The difference has to be computed before previous.text is moved into text_.
  Snapshot previous = std::move(*undo_);
  undo_ = Snapshot{text_, anchor_, caret_};
  TextChange change = DiffText(text_, previous.text);
  text_ = std::move(previous.text);
  anchor_ = previous.anchor;
  caret_ = previous.caret;
  return change;
}

bool TextEditor::IsLineBreakAt(int pos) const { return pos >= 0 && CharSlice(text_, pos, 2) == "\r\n"; }

// A line starts after the last line feed before pos, or at 0 when there is none.
int TextEditor::LineStart(int pos) const {
  std::string_view before(text_.data(), CharOffset(text_, pos));
  size_t lf = before.rfind('\n');
  return lf == std::string_view::npos ? 0 : CharCount(before.substr(0, lf + 1));
}

int TextEditor::LineEnd(int pos) const {
  size_t begin = CharOffset(text_, pos);
  size_t stop = text_.find_first_of("\r\n", begin);
  if (stop == std::string::npos) return CharCount(text_);
  return pos + CharCount(std::string_view(text_).substr(begin, stop - begin));
}

// Keeps the column, cut to the length of the target line. In "abcd\r\nef" with the caret at 3,
// moving down gives end 4, target 6, and min(6 + 3, 8) = 8. On the first or last line the caret
// stays where it is. The column is taken afresh on each move, so a short line on the way shortens
// it.
int TextEditor::VerticalMove(bool down) const {
  int start = LineStart(caret_);
  int column = caret_ - start;
  int target;
  if (down) {
    int end = LineEnd(caret_);
    if (end >= CharCount(text_)) return caret_;
    target = end + (IsLineBreakAt(end) ? 2 : 1);
  } else {
    if (start == 0) return caret_;
    target = LineStart(start - 1);
  }
  return std::min(target + column, LineEnd(target));
}

void TextEditor::PlaceCaret(int pos, bool extend, bool forward) {
  pos = std::clamp(pos, 0, CharCount(text_));
  // A position between CR and LF is pushed on in the direction of travel. In "a\r\nb", Right from
  // 1 asks for 2 and lands on 3; Left from 3 asks for 2 and lands on 1.
  if (pos > 0 && IsLineBreakAt(pos - 1)) pos += forward ? 1 : -1;
  caret_ = pos;
  if (!extend) anchor_ = pos;
}

void TextEditor::MoveCaretTo(int pos, bool extend) { PlaceCaret(pos, extend, pos >= caret_); }

bool TextEditor::MoveCaret(uint16_t key, bool extend) {
  if (!MultiLine && (key == VK_UP || key == VK_DOWN)) key = key == VK_UP ? VK_LEFT : VK_RIGHT;
  // Without extend, Left and Right go to the near edge of a selection instead of moving by one:
  // with 2 to 5 selected, Left gives 2 and Right gives 5. The result tells that the key was
  // handled, even when the caret could not move.
  bool collapse = !extend && SelLength() > 0;
  switch (key) {
    case VK_LEFT: PlaceCaret(collapse ? SelStart() : caret_ - 1, extend, false); return true;
    case VK_RIGHT: PlaceCaret(collapse ? SelStart() + SelLength() : caret_ + 1, extend, true); return true;
    case VK_HOME: PlaceCaret(MultiLine ? LineStart(caret_) : 0, extend, false); return true;
    case VK_END: PlaceCaret(MultiLine ? LineEnd(caret_) : CharCount(text_), extend, true); return true;
    case VK_UP: PlaceCaret(VerticalMove(false), extend, false); return true;
    case VK_DOWN: PlaceCaret(VerticalMove(true), extend, true); return true;
    default: return false;
  }
}

}  // namespace vcl
