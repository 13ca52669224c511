#pragma once
// TCustomEdit and TEdit: a single-line text box. Typing arrives as key messages: a character (WM_CHAR,
// as the input dispatcher sends it) goes through OnKeyPress first, which may drop it, and is then
// inserted at the caret under the box's rules (MaxLength in characters, NumbersOnly, CharCase, ReadOnly).
// Backspace and Delete delete, the arrows, Home and End move the caret (with Shift they select), and
// Ctrl+A, C, V, X and Z select all, copy, paste, cut and undo through the platform clipboard. OnChange
// fires on every change of the text, by the user or by code, except while a layout is being loaded.

#include <string>

#include "vcl/controls/alignment.h"
#include "vcl/controls/form.h"
#include "vcl/controls/text_editor.h"
#include "vcl/controls/win_control.h"

namespace vcl {

class TCanvas;

class TCustomEdit : public TWinControl {
public:
  explicit TCustomEdit(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TCustomEdit>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  // Text set from code keeps to the character case; the caret goes to the start and Modified clears.
  void SetText(const std::string& text) override;

  int MaxLength() const { return editor_.MaxLength; }
  void SetMaxLength(int length) { editor_.MaxLength = std::max(0, length); }
  // The character shown for each character of the text ("" shows the text); such a box does not copy.
  const std::string& PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(const std::string& ch);
  bool ReadOnly() const { return readOnly_; }
  virtual void SetReadOnly(bool value);
  TEditCharCase CharCase() const { return editor_.CharCase; }
  // Changing the case converts the current text as well.
  void SetCharCase(TEditCharCase charCase);
  bool NumbersOnly() const { return editor_.NumbersOnly; }
  void SetNumbersOnly(bool value) { editor_.NumbersOnly = value; }
  // The user changed the text since code last set it.
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }  // bsNone or bsSingle
  void SetBorderStyle(TFormBorderStyle style);
  // With a single border, the height follows the font: its line plus 8 pixels, as the original's.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);

  // Selection, in characters.
  int SelStart() const { return editor_.SelStart(); }
  void SetSelStart(int start);
  int SelLength() const { return editor_.SelLength(); }
  void SetSelLength(int length);
  std::string SelText() const { return editor_.SelText(); }
  // Replaces the selection (cut to MaxLength); OnChange fires.
  void SetSelText(const std::string& text);
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(""); }

  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const { return editor_.CanUndo(); }
  void Undo();
  void ClearUndo() { editor_.ClearUndo(); }

  void CreateHandle() override;
  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void PaintControl(TCanvas& canvas) override;
  void Loaded() override;

  TNotifyEvent OnChange;

protected:
  virtual void Change();
  // The text changed: by the user (typed) or from code. Descendants that keep something per character
  // follow the change here.
  virtual void TextReplaced(const TextChange& change, bool typed);
  // The text as painted: the password mask in place of every character.
  std::string DisplayText() const;
  // Paints the text inside rect (the area within the border).
  virtual void PaintText(TCanvas& canvas, const TRect& rect);
  void PaintSelection(TCanvas& canvas, int x, int y, const std::string& shown);
  void PaintCaret(TCanvas& canvas, int x, const TRect& area, TColor color);
  // The area the text is painted in and clicks are placed by.
  virtual TRect TextArea() const;

  bool WantsKey(uint16_t key) const override;
  void DoEnter() override;
  // A press places the caret (Shift: extends the selection to it); moving with the button held selects,
  // in a read-only box too, so that its text can be copied.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;

  TextEditor& Editor() { return editor_; }
  const TextEditor& Editor() const { return editor_; }
  // Carries out a user's edit: Modified, then the new text and OnChange.
  void ApplyEdit(const std::optional<TextChange>& change);

private:
  void HandleChar(char32_t ch);
  void HandleKeyDown(uint16_t key);
  bool HandleEditMessage(TMessage& message);
  void TextChanged();
  void AdjustHeight();
  int CharAtX(int x) const;
  // The caret or selection moved: scrolls the caret into view and repaints.
  void CaretMoved();
  // A single line scrolls sideways by whole characters, as the system's edits do: when the caret leaves the
  // text area it comes back a third of the area's width inside.
  void ScrollCaretIntoView();
  // Where the character `index` of the shown text starts, scrolling and alignment applied.
  int CharX(const std::string& shown, int index) const;

  TextEditor editor_;
  int scrolledChars_ = 0;  // characters scrolled out of view on the left
  std::string passwordChar_;
  bool readOnly_ = false;
  bool modified_ = false;
  bool autoSelect_ = true;
  bool hideSelection_ = true;
  bool autoSize_ = true;
  TAlignment alignment_ = taLeftJustify;
  TFormBorderStyle borderStyle_ = bsSingle;
};

class TEdit : public TCustomEdit {
public:
  using TCustomEdit::TCustomEdit;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace vcl
