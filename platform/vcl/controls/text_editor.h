#pragma once
// The editing rules of a text box apart from any control: its text, the caret and the selection counted
// in characters, typing, deleting, caret moves, pasting, replacing the selection and one step of undo (a
// second undo redoes). Lines break at CR LF: Enter in a multi-line box inserts one, and the caret never
// stops between its two characters. Typed and pasted text obeys the character case, the numbers-only
// rule and the length limit; text from outside (Reset) is taken as it is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
inline std::vector<std::string> CharCaseNames() { return {"ecNormal", "ecUpperCase", "ecLowerCase"}; }

std::string ApplyCharCase(std::string_view text, TEditCharCase charCase);

// What an edit did to the text: Removed characters from Start were replaced by Inserted characters.
struct TextChange {
  int Start = 0;
  int Removed = 0;
  int Inserted = 0;
  bool operator==(const TextChange&) const = default;
};

// The change that turns before into after, found from their common beginning and end.
TextChange DiffText(std::string_view before, std::string_view after);

class TextEditor {
public:
  const std::string& Text() const { return text_; }
  // Text from outside: the caret goes to the start and undo is forgotten.
  void Reset(std::string text);

  int SelStart() const;
  int SelLength() const;
  std::string SelText() const;
  int CaretPos() const { return caret_; }
  // Both clamped to the text; the caret ends the selection.
  void Select(int start, int length);
  void SelectAll();

  int MaxLength = 0;  // in characters, for typed and pasted text; 0: no limit
  bool NumbersOnly = false;
  TEditCharCase CharCase = ecNormal;
  bool MultiLine = false;

  // Each answers the change made, or nullopt when the key or text was refused or changed nothing.
  std::optional<TextChange> Type(char32_t ch);
  std::optional<TextChange> Backspace();
  std::optional<TextChange> DeleteForward();
  // Clipboard text: refused whole when NumbersOnly meets a non-digit; a single line takes the text up to
  // its first line break; then cut to the room the length limit leaves.
  std::optional<TextChange> Paste(std::string_view text);
  // The selection replaced from code: only the character case and the length limit apply.
  std::optional<TextChange> ReplaceSelection(std::string_view text);
  std::optional<TextChange> DeleteSelection();
  bool CanUndo() const { return undo_.has_value(); }
  std::optional<TextChange> Undo();
  void ClearUndo() { undo_.reset(); }

  // Left, Right, Home and End (and Up and Down, which a single line takes as Left and Right); extend
  // keeps the selection's anchor. False for any other key.
  bool MoveCaret(uint16_t key, bool extend);
  // The caret to pos (clamped), as the mouse places it; extend keeps the selection's anchor.
  void MoveCaretTo(int pos, bool extend);

private:
  struct Snapshot {
    std::string text;
    int anchor = 0;
    int caret = 0;
  };

  std::optional<TextChange> Replace(int start, int count, std::string_view inserted);
  int Room() const;
  std::string CutToRoom(std::string_view text) const;
  bool IsLineBreakAt(int pos) const;  // a CR LF starts at pos
  int LineStart(int pos) const;
  int LineEnd(int pos) const;
  int VerticalMove(bool down) const;
  void PlaceCaret(int pos, bool extend, bool forward);

  std::string text_;
  int anchor_ = 0;
  int caret_ = 0;
  std::optional<Snapshot> undo_;
};

}  // namespace vcl
