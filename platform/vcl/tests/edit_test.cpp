/*
 * Tests the single-line edit box through simulated keys, the clipboard, window messages and
 * property text. The fixture puts one focused edit on a shown form and counts its OnChange calls,
 * so most tests check both the resulting text and how many changes it took. Positions and lengths
 * are counted in characters, not in UTF-8 bytes. The clipboard is shared, so a test that pastes
 * first puts its own text there.
 */
#include "vcl/edit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/edit_messages.h"
#include "vcl/form.h"
#include "vcl/input_dispatcher.h"
#include "vcl/virtual_keys.h"
#include "win/clipboard.h"
#include "win/messages.h"

namespace vcl {
namespace {

// A shown form whose focused edit counts its OnChange calls.
class EditFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    // Owned by the form, which frees it; the fixture only keeps a pointer.
    edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->OnChange = [this](TObject*) { ++changes; };
    form->Show();
    // Comes after Show, and is needed because the helpers below send their input to the form,
    // which passes it to the focused control.
    edit->SetFocus();
  }

  // Sends characters only, without key down or key up events. Keys that edit or move go through
  // Key.
  void Type(const std::u32string& keys) {
    for (char32_t ch : keys) InputDispatcher().KeyPress(*form, ch);
  }
  void Key(uint16_t key, TShiftState shift = {}) { InputDispatcher().Key(*form, key, shift); }

  std::unique_ptr<TForm, Freer> form;
  TEdit* edit = nullptr;
  int changes = 0;
};

TEST_F(EditFixture, TypingInsertsAtTheCaretAndKeysEditAndMove) {
  // What the box must look like after one action. The steps build on each other, so a new one
  // inserted in the middle changes what all later ones start from.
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
  // For example, Shift+End in "Zac" with the caret at 1 selects two characters, and typing 文
  // replaces both, leaving "Z文" with the caret at 2. After Ctrl+A, the Right key drops the
  // selection and puts the caret at its end.
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(edit->Text(), step.text);
    EXPECT_EQ(edit->SelStart(), step.selStart) << step.text;
    EXPECT_EQ(edit->SelLength(), step.selLength) << step.text;
  }
  // One change per character typed or deleted: a中c (3), X, Back, Delete, Z, 文 over the selection.
  EXPECT_EQ(changes, 8);
  EXPECT_TRUE(edit->Modified());
}

TEST_F(EditFixture, OnChangeFiresForCodeToo) {
  edit->SetText("abc");
  EXPECT_EQ(changes, 1);
  // Only the user's edits mark the box as modified; text set by code does not, though it does fire
  // OnChange.
  EXPECT_FALSE(edit->Modified());
  EXPECT_EQ(edit->SelStart(), 0);
  edit->SetText("abc");  // unchanged: no event
  EXPECT_EQ(changes, 1);
  edit->SelectAll();
  // Replacing the whole selection counts as one change, not as a deletion followed by an
  // insertion.
  edit->SetSelText("xy");
  EXPECT_EQ(edit->Text(), "xy");
  EXPECT_EQ(changes, 2);
  edit->Clear();
  EXPECT_EQ(changes, 3);
  // The box is already empty, so clearing it again fires nothing.
  edit->Clear();
  EXPECT_EQ(changes, 3);
  // A message that sets the text reaches the edit as well.
  std::string text = "窗口";
  // The message carries a pointer to the text, so the string has to live until Perform returns.
  edit->Perform(win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
  EXPECT_EQ(edit->Text(), "窗口");
  EXPECT_EQ(changes, 4);
}

TEST_F(EditFixture, MaxLengthCountsCharactersOnTypingAndPaste) {
  edit->SetMaxLength(4);
  Type(U"中文ab");
  Type(U"c");
  EXPECT_EQ(edit->Text(), "中文ab");
  // The fifth character was refused and fired no event.
  EXPECT_EQ(changes, 4);

  // Code is not limited; pasting fills the room left, a full box takes nothing.
  edit->SetText("ab");
  changes = 0;
  edit->SetSelStart(1);
  win::SetClipboardText("一二三四");
  Key('V', {ssCtrl});
  EXPECT_EQ(edit->Text(), "a一二b");
  // Two of the four places were free, so 一二 went in after the "a" and the caret moved from 1 to 3.
  EXPECT_EQ(edit->SelStart(), 3);
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), "a一二b");
  EXPECT_EQ(changes, 1);
  // Pasting over a selection frees its room first.
  edit->SetSelStart(1);
  edit->SetSelLength(2);
  // The selected 一二 gives back two places, and the first two clipboard characters, the same ones,
  // fill them again.
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), "a一二b");
  EXPECT_EQ(changes, 1);  // same text: the replacement changed nothing
  edit->SetSelStart(0);
  // With all four characters selected there is room for the whole clipboard text.
  edit->SetSelLength(4);
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), "一二三四");
}

TEST_F(EditFixture, KeyPressFilterCanDropOrChangeAKey) {
  std::u32string seen;
  edit->OnKeyPress = [&](TObject*, char32_t& key) {
    // Stored before the filter alters the key, so seen holds what was typed and the box holds what
    // was let through: x is dropped, a becomes b and y passes.
    seen += key;
    if (key == U'x') key = 0;
    if (key == U'a') key = U'b';
  };
  Type(U"xay");
  EXPECT_EQ(edit->Text(), "by");
  EXPECT_EQ(seen, U"xay");
  EXPECT_EQ(changes, 2);
  // Ctrl+V reaches the filter as the character it types, and dropping it stops the paste.
  edit->OnKeyPress = [&](TObject*, char32_t& key) {
    seen += key;
    // V is the 22nd letter, and Ctrl with a letter types the control character of that number,
    // 0x16.
    if (key == 0x16) key = 0;
  };
  win::SetClipboardText("zz");
  Key('V', {ssCtrl});
  EXPECT_EQ(edit->Text(), "by");
  EXPECT_EQ(seen.back(), U'\x16');
}

TEST_F(EditFixture, NumbersOnlyRefusesOtherCharactersTypedOrPasted) {
  edit->SetNumbersOnly(true);
  Type(U"1a2-");
  EXPECT_EQ(edit->Text(), "12");
  win::SetClipboardText("34");
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), "1234");
  win::SetClipboardText("5b");
  edit->PasteFromClipboard();
  // One bad character turns down the whole paste; the 5 is not taken on its own.
  EXPECT_EQ(edit->Text(), "1234");
  // Two digits typed and one paste accepted. The refused input fired nothing.
  EXPECT_EQ(changes, 3);
}

TEST_F(EditFixture, SingleLinePasteStopsAtTheFirstLineBreak) {
  win::SetClipboardText("one\r\ntwo");
  edit->PasteFromClipboard();
  // The rest of the clipboard text is dropped, not joined on to the first line.
  EXPECT_EQ(edit->Text(), "one");
}

TEST_F(EditFixture, ReadOnlyAndPasswordBoxesGuardTheirText) {
  edit->SetText("secret");
  edit->SetReadOnly(true);
  Type(U"x");
  Key(win::VK_BACK);
  win::SetClipboardText("pasted");
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), "secret");
  edit->SelectAll();
  edit->CutToClipboard();  // a read-only box only copies... and does not cut
  EXPECT_EQ(edit->Text(), "secret");
  edit->CopyToClipboard();
  EXPECT_EQ(win::GetClipboardText(), "secret");

  // Writable again, so from here on only the password character can be what stops the copy and the
  // cut.
  edit->SetReadOnly(false);
  edit->SetPasswordChar("*");
  // A known text on the clipboard, so that a copy getting through would be noticed.
  win::SetClipboardText("before");
  edit->SelectAll();
  edit->CopyToClipboard();
  edit->CutToClipboard();
  EXPECT_EQ(win::GetClipboardText(), "before");
  EXPECT_EQ(edit->Text(), "secret");
}

TEST_F(EditFixture, CutCopyAndUndo) {
  Type(U"hello");
  edit->SetSelStart(1);
  edit->SetSelLength(3);
  EXPECT_EQ(edit->SelText(), "ell");
  Key('X', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ho");
  EXPECT_EQ(win::GetClipboardText(), "ell");
  Key('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "hello");
  // There is one step of undo, and undoing it swaps back to the text after the cut.
  edit->Undo();  // a second undo redoes
  EXPECT_EQ(edit->Text(), "ho");
}

TEST_F(EditFixture, CharCaseConvertsTypedAndExistingText) {
  edit->SetText("Mixed");
  edit->SetCharCase(ecUpperCase);
  EXPECT_EQ(edit->Text(), "MIXED");
  edit->SetSelStart(5);
  Type(U"a中");
  // Only the letter has a capital; 中 goes in as typed.
  EXPECT_EQ(edit->Text(), "MIXEDA中");
  // Text set by code is converted as well, not just typed text.
  edit->SetText("abc");
  EXPECT_EQ(edit->Text(), "ABC");
  edit->SetPropText("CharCase", "ecLowerCase");
  EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(EditFixture, EditMessagesSelectAndReplace) {
  edit->SetText("0123456789");
  // The end is exclusive: this selects "234", so the replacement below gives "01" + "ab" +
  // "56789".
  edit->Perform(EM_SETSEL, 2, 5);
  win::DWORD start = 0, end = 0;
  // The two parameters are addresses that the edit writes the start and end of the selection to.
  edit->Perform(EM_GETSEL, reinterpret_cast<win::WPARAM>(&start), reinterpret_cast<win::LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 5u);
  std::string replacement = "ab";
  edit->Perform(EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>(replacement.c_str()));
  EXPECT_EQ(edit->Text(), "01ab56789");
  // An end of -1 means up to the end of the text, here all 9 characters.
  edit->Perform(EM_SETSEL, 0, -1);
  EXPECT_EQ(edit->SelLength(), 9);
  // The message sets the same limit as the MaxLength property.
  edit->Perform(EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(edit->MaxLength(), 3);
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
  // In layout text #0 is the character with code zero, which stands for no password character.
  edit->SetPropText("PasswordChar", "#0");
  EXPECT_EQ(edit->PasswordChar(), "");
  // A value that is not one of the property's names is an error and is not ignored.
  EXPECT_THROW(edit->SetPropText("CharCase", "ecTitle"), rtl::Exception);
}

}  // namespace
}  // namespace vcl
