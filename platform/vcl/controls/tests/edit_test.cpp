/*
 * Drives an edit box by typed characters, keys, mouse, window messages, property text and direct
 * calls, then checks its text, selection, change count and painted pixels. The shared fixture
 * supplies the box on its form, the Type and Key helpers and the changes counter, which adds up
 * through a test unless the test resets it. Positions and lengths count characters, not bytes. The
 * clipboard is shared state, so tests put known text on it before they paste or check that a copy
 * was refused.
 */
#include "vcl/controls/edit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/controls/tests/focused_box_fixture.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"
#include "vcl/controls/edit_messages.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/graphics/text_layout.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/clipboard.h"
#include "win/messages.h"

namespace vcl {
namespace {

using EditFixture = testing::FocusedBoxFixture<TEdit>;

TEST_F(EditFixture, TypingInsertsAtTheCaretAndKeysEditAndMove) {
  // One action and the state it must leave. The steps run in order on the same box, so each
  // expectation builds on the one before and a new step shifts those after it.
  struct Step {
    std::function<void()> act;
    std::string text;
    int selStart, selLength;
  };
  Step steps[] = {
      {[&] { Type(U"a中c"); }, "a中c", 3, 0},
      {[&] { Key(VK_LEFT); }, "a中c", 2, 0},
      {[&] { Type(U"X"); }, "a中Xc", 3, 0},
      {[&] { Key(win::VK_BACK); }, "a中c", 2, 0},
      {[&] { Key(VK_LEFT); }, "a中c", 1, 0},
      {[&] { Key(VK_DELETE); }, "ac", 1, 0},
      {[&] { Key(VK_HOME); }, "ac", 0, 0},
      {[&] { Type(U"Z"); }, "Zac", 1, 0},
      {[&] { Key(VK_END, {ssShift}); }, "Zac", 1, 2},
      {[&] { Type(U"文"); }, "Z文", 2, 0},
      {[&] { Key('A', {ssCtrl}); }, "Z文", 0, 2},
      {[&] { Key(VK_RIGHT); }, "Z文", 2, 0},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(box->Text(), step.text);
    EXPECT_EQ(box->SelStart(), step.selStart) << step.text;
    // Shift+End from position 1 selects the last two of three characters, giving 1 and 2; Right on
    // the selected two characters drops the selection and leaves the caret at its end, 2.
    EXPECT_EQ(box->SelLength(), step.selLength) << step.text;
  }
  // One change per character typed or deleted: a中c (3), X, Back, Delete, Z, 文 over the selection.
  EXPECT_EQ(changes, 8);
  EXPECT_TRUE(box->Modified());
}

TEST_F(EditFixture, OnChangeFiresForCodeToo) {
  box->SetText("abc");
  EXPECT_EQ(changes, 1);
  // Text set by code raises the change event but does not mark the box as modified, unlike typing.
  EXPECT_FALSE(box->Modified());
  EXPECT_EQ(box->SelStart(), 0);
  box->SetText("abc");  // unchanged: no event
  EXPECT_EQ(changes, 1);
  box->SelectAll();
  box->SetSelText("xy");
  EXPECT_EQ(box->Text(), "xy");
  EXPECT_EQ(changes, 2);
  box->Clear();
  EXPECT_EQ(changes, 3);
  // The box is already empty, so clearing it again changes nothing and raises no event.
  box->Clear();
  EXPECT_EQ(changes, 3);
  // A message that sets the text reaches the edit as well.
  std::string text = "窗口";
  // LParam carries the address of the characters, so the string is kept in a variable that
  // outlives the call.
  box->Perform(win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
  EXPECT_EQ(box->Text(), "窗口");
  EXPECT_EQ(changes, 4);
}

TEST_F(EditFixture, MaxLengthCountsCharactersOnTypingAndPaste) {
  box->SetMaxLength(4);
  // Four characters fill the box although they take eight bytes in UTF-8; the c that follows is
  // refused and raises no event.
  Type(U"中文ab");
  Type(U"c");
  EXPECT_EQ(box->Text(), "中文ab");
  EXPECT_EQ(changes, 4);

  // Code is not limited; pasting fills the room left, a full box takes nothing.
  box->SetText("ab");
  // The SetText above raised an event of its own, so the count starts afresh for the pastes.
  changes = 0;
  box->SetSelStart(1);
  win::SetClipboardText("一二三四");
  // The box holds 2 of 4 characters, so only the first two of the four pasted fit. They go in at
  // position 1 and leave the caret at 3.
  Key('V', {ssCtrl});
  EXPECT_EQ(box->Text(), "a一二b");
  EXPECT_EQ(box->SelStart(), 3);
  box->PasteFromClipboard();
  EXPECT_EQ(box->Text(), "a一二b");
  EXPECT_EQ(changes, 1);
  // Pasting over a selection frees its room first.
  box->SetSelStart(1);
  // Selects the two characters just pasted. Their room is freed and the same two come back, so the
  // text ends as it was.
  box->SetSelLength(2);
  box->PasteFromClipboard();
  EXPECT_EQ(box->Text(), "a一二b");
  EXPECT_EQ(changes, 1);  // same text: the replacement changed nothing
  box->SetSelStart(0);
  box->SetSelLength(4);
  box->PasteFromClipboard();
  EXPECT_EQ(box->Text(), "一二三四");
}

TEST_F(EditFixture, KeyPressFilterCanDropOrChangeAKey) {
  std::u32string seen;
  // The filter gets the character by reference: setting it to 0 drops it, another value is
  // inserted in its place. It records the character before changing it, so seen keeps what was
  // typed.
  box->OnKeyPress = [&](TObject*, char32_t& key) {
    seen += key;
    if (key == U'x') key = 0;
    if (key == U'a') key = U'b';
  };
  Type(U"xay");
  EXPECT_EQ(box->Text(), "by");
  EXPECT_EQ(seen, U"xay");
  EXPECT_EQ(changes, 2);
  // Ctrl+V reaches the filter as the character it types, and dropping it stops the paste.
  box->OnKeyPress = [&](TObject*, char32_t& key) {
    seen += key;
    // V is the 22nd letter, so Ctrl+V arrives as character 22, which is 0x16.
    if (key == 0x16) key = 0;
  };
  win::SetClipboardText("zz");
  Key('V', {ssCtrl});
  EXPECT_EQ(box->Text(), "by");
  EXPECT_EQ(seen.back(), U'\x16');
}

TEST_F(EditFixture, NumbersOnlyRefusesOtherCharactersTypedOrPasted) {
  box->SetNumbersOnly(true);
  Type(U"1a2-");
  EXPECT_EQ(box->Text(), "12");
  win::SetClipboardText("34");
  box->PasteFromClipboard();
  EXPECT_EQ(box->Text(), "1234");
  // A paste is taken whole or not at all: the 5 is a digit, but the b makes the box refuse both.
  // Typing is judged character by character, so 1a2- above left 12.
  win::SetClipboardText("5b");
  box->PasteFromClipboard();
  EXPECT_EQ(box->Text(), "1234");
  // One event each for 1 and 2 and one for the pasted 34; refused input raises none.
  EXPECT_EQ(changes, 3);
}

TEST_F(EditFixture, SingleLinePasteStopsAtTheFirstLineBreak) {
  win::SetClipboardText("one\r\ntwo");
  box->PasteFromClipboard();
  EXPECT_EQ(box->Text(), "one");
}

TEST_F(EditFixture, ReadOnlyAndPasswordBoxesGuardTheirText) {
  box->SetText("secret");
  box->SetReadOnly(true);
  Type(U"x");
  Key(win::VK_BACK);
  win::SetClipboardText("pasted");
  box->PasteFromClipboard();
  EXPECT_EQ(box->Text(), "secret");
  box->SelectAll();
  box->CutToClipboard();  // a read-only box only copies... and does not cut
  EXPECT_EQ(box->Text(), "secret");
  box->CopyToClipboard();
  EXPECT_EQ(win::GetClipboardText(), "secret");

  // Read-only is lifted first, so that only the password character can be what stops the cut
  // below.
  box->SetReadOnly(false);
  box->SetPasswordChar("*");
  win::SetClipboardText("before");
  box->SelectAll();
  box->CopyToClipboard();
  box->CutToClipboard();
  // Neither copy nor cut may put the hidden text on the clipboard, and the cut must not remove it
  // from the box either.
  EXPECT_EQ(win::GetClipboardText(), "before");
  EXPECT_EQ(box->Text(), "secret");
}

// A clerk copies a number out of a read-only box: dragged over with the mouse (or Shift+click), then Ctrl+C.
TEST_F(EditFixture, AReadOnlyBoxsTextIsSelectedWithTheMouseAndCopied) {
  box->SetBounds(10, 10, 200, 24);
  box->SetText("440301199003070035");
  box->SetReadOnly(true);
  const int firstChar = box->Left() + 1;
  const int y = box->Top() + 12;
  InputDispatcher().MouseDown(*form, firstChar, y);
  // The move reports the left button as held, which makes it a drag that extends the selection
  // from where the button went down.
  InputDispatcher().MouseMove(*form, box->Left() + box->Width() - 2, y, {ssLeft});
  InputDispatcher().MouseUp(*form, box->Left() + box->Width() - 2, y);
  EXPECT_EQ(box->SelText(), "440301199003070035");
  win::SetClipboardText("before");
  Key('C', {ssCtrl});
  EXPECT_EQ(win::GetClipboardText(), "440301199003070035");

  // A plain click drops the selection and sets its fixed end before the first digit; the
  // Shift+click at the right edge then selects from there.
  InputDispatcher().Click(*form, firstChar, y);
  EXPECT_EQ(box->SelLength(), 0);
  InputDispatcher().Click(*form, box->Left() + box->Width() - 2, y, {ssShift});
  EXPECT_EQ(box->SelText(), "440301199003070035");
  EXPECT_EQ(box->Text(), "440301199003070035");
}

TEST_F(EditFixture, CutCopyAndUndo) {
  Type(U"hello");
  box->SetSelStart(1);
  box->SetSelLength(3);
  EXPECT_EQ(box->SelText(), "ell");
  Key('X', {ssCtrl});
  EXPECT_EQ(box->Text(), "ho");
  EXPECT_EQ(win::GetClipboardText(), "ell");
  Key('Z', {ssCtrl});
  EXPECT_EQ(box->Text(), "hello");
  box->Undo();  // a second undo redoes
  EXPECT_EQ(box->Text(), "ho");
}

TEST_F(EditFixture, CharCaseConvertsTypedAndExistingText) {
  box->SetText("Mixed");
  box->SetCharCase(ecUpperCase);
  EXPECT_EQ(box->Text(), "MIXED");
  // Puts the caret after the five letters, so the typed characters are appended. The Chinese
  // character has no case and stays as it is.
  box->SetSelStart(5);
  Type(U"a中");
  EXPECT_EQ(box->Text(), "MIXEDA中");
  box->SetText("abc");
  EXPECT_EQ(box->Text(), "ABC");
  box->SetPropText("CharCase", "ecLowerCase");
  EXPECT_EQ(box->Text(), "abc");
}

TEST_F(EditFixture, EditMessagesSelectAndReplace) {
  box->SetText("0123456789");
  // The end is exclusive: 2 to 5 covers the three characters 234. Replacing them with two leaves
  // 10 - 3 + 2 = 9.
  box->Perform(EM_SETSEL, 2, 5);
  win::DWORD start = 0, end = 0;
  box->Perform(EM_GETSEL, reinterpret_cast<win::WPARAM>(&start), reinterpret_cast<win::LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 5u);
  std::string replacement = "ab";
  box->Perform(EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>(replacement.c_str()));
  EXPECT_EQ(box->Text(), "01ab56789");
  // An end of -1 stands for the end of the text, so all nine characters are selected.
  box->Perform(EM_SETSEL, 0, -1);
  EXPECT_EQ(box->SelLength(), 9);
  box->Perform(EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(box->MaxLength(), 3);
}

class EditPictureFixture : public EditFixture {
protected:
  // Paints the box alone at the origin of a surface of its own size, so columns in the picture are
  // also columns of the box.
  Surface Picture() {
    Surface surface(box->Width(), box->Height());
    TCanvas canvas(surface);
    box->PaintTo(canvas, 0, 0);
    return surface;
  }

  // The columns painted in the text colour over the font's whole line: the caret's bar.
  std::vector<int> CaretColumns(const Surface& picture) {
    int line = FontMetric(box->Font()).Height;
    int top = (box->Height() - line) / 2;
    std::vector<int> columns;
    for (int x = 0; x < picture.Width(); ++x) {
      bool bar = true;
      // A column counts only if every row of the line has the text colour. Strokes of digits are
      // shorter than the full line, so they are not taken for the caret.
      for (int y = top; y < top + line && bar; ++y) bar = picture.Pixel(x, y) == ColorToRGB(box->Font().Color());
      if (bar) columns.push_back(x);
    }
    return columns;
  }

  // Whether any pixel of the columns [left, right) differs from the box's colour.
  bool HasInk(const Surface& picture, int left, int right) {
    for (int x = left; x < right; ++x) {
      // The two rows at the top and bottom are left out so that the border does not count as ink.
      for (int y = 2; y < picture.Height() - 2; ++y) {
        if (picture.Pixel(x, y) != ColorToRGB(clWindow)) return true;
      }
    }
    return false;
  }
};

// Typing past the right edge scrolls the line so the caret stays in view, as the system's edits do; the
// caret shows only in the box with the keyboard focus.
TEST_F(EditPictureFixture, LongTextScrollsToKeepTheCaretInView) {
  box->SetBounds(0, 0, 150, box->Height());
  Type(U"1101051949123100231234567");
  Surface typed = Picture();
  std::vector<int> caret = CaretColumns(typed);
  ASSERT_EQ(caret.size(), 1u);
  int digit = MeasureText(box->Font(), "7").cx;
  EXPECT_LT(caret[0], 150 - 3);
  EXPECT_TRUE(HasInk(typed, caret[0] - digit, caret[0]));  // the last digit, just before the caret
  // Nothing is painted between the caret and the right edge, so the caret stands at the end of the
  // text.
  EXPECT_FALSE(HasInk(typed, caret[0] + 1, 150 - 3));
  // One pixel left of the caret is still the right half of the last digit, so the click rounds to
  // the end, 25. Ignoring the scroll would give a smaller position.
  InputDispatcher().Click(*form, caret[0] - 1, box->Height() / 2);
  EXPECT_EQ(box->SelStart(), 25);  // the click lands where the scrolled text is

  Key(VK_HOME);
  Surface home = Picture();
  EXPECT_EQ(CaretColumns(home), std::vector<int>{3});
  // Starts at column 4 because the caret itself fills column 3 and would count as ink.
  EXPECT_TRUE(HasInk(home, 4, 4 + digit));  // the first digit is back

  auto* other = new TEdit(form.get());
  other->SetParent(form.get());
  other->SetFocus();
  EXPECT_TRUE(CaretColumns(Picture()).empty());
}

TEST(EditHeight, AutoSizeFollowsTheFontsLineWithASingleBorder) {
  std::unique_ptr<TEdit, Freer> edit(vcl::Create<TEdit>(nullptr));
  edit->Font().SetHeight(-16);
  int line = FontMetric(edit->Font()).Height;
  EXPECT_EQ(edit->Height(), line + 8);
  edit->SetAutoSize(false);
  edit->Font().SetHeight(-12);
  // With auto-size off, the smaller font leaves the height at the value for the old one; turning
  // it on again refits the box at once.
  EXPECT_EQ(edit->Height(), line + 8);
  edit->SetAutoSize(true);
  EXPECT_EQ(edit->Height(), FontMetric(edit->Font()).Height + 8);
  edit->SetBorderStyle(bsNone);
  edit->SetHeight(40);
  edit->Font().SetHeight(-20);
  // Without a border the box keeps the height it was given when the font changes, although
  // auto-size is still on.
  EXPECT_EQ(edit->Height(), 40);
}

TEST(EditProperties, LayoutTextSetsTheBoxRules) {
  std::unique_ptr<TEdit, Freer> edit(vcl::Create<TEdit>(nullptr));
  edit->SetPropText("MaxLength", "8");
  edit->SetPropText("PasswordChar", "*");
  edit->SetPropText("ReadOnly", "True");
  edit->SetPropText("Alignment", "taRightJustify");
  EXPECT_EQ(edit->MaxLength(), 8);
  EXPECT_EQ(edit->PasswordChar(), "*");
  EXPECT_TRUE(edit->ReadOnly());
  EXPECT_EQ(edit->Alignment(), taRightJustify);
  edit->SetPropText("PasswordChar", "#0");
  EXPECT_EQ(edit->PasswordChar(), "");
  // A name that is not one of the property's values raises an exception and is not silently
  // ignored.
  EXPECT_THROW(edit->SetPropText("CharCase", "ecTitle"), rtl::Exception);
}

}  // namespace
}  // namespace vcl
