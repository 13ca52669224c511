// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/controls/edit.h"
#include "vcl/kernel/virtual_keys.h"

namespace vcl::display::testing {
namespace {

// A form with two edits, the first with the focus once shown.
class KeyboardTest : public DisplayFixture {
protected:
  void Arrange() override {
    form = &MakeForm(60, 60, 300, 160, "键盘");
    first = MakeEdit(20);
    second = MakeEdit(70);
    ShowAndAwait(*form);
    ASSERT_EQ(form->ActiveControl(), first);
  }

  TEdit* MakeEdit(int top) {
    auto* edit = Place<TEdit>(*form, 20, top, 200, 24);
    edit->SetTabStop(true);
    return edit;
  }

  bool TextBecomes(TEdit& edit, const std::string& text) {
    return PumpUntil([&] { return edit.Text() == text; });
  }

  TForm* form = nullptr;
  TEdit* first = nullptr;
  TEdit* second = nullptr;
};

TEST_F(KeyboardTest, TypedKeysEditTheFocusedEditAndTabMovesOn) {
  TypeAscii("Ab1 x!");
  EXPECT_TRUE(TextBecomes(*first, "Ab1 x!"));
  Key(XK_BackSpace);
  Key(XK_Left);
  Key(XK_Left);
  TypeAscii("-");
  EXPECT_TRUE(TextBecomes(*first, "Ab1- x"));
  Key(XK_Tab);
  TypeAscii("z");
  EXPECT_TRUE(TextBecomes(*second, "z"));
  EXPECT_EQ(form->ActiveControl(), second);
  EXPECT_TRUE(PumpUntil([&] { return SameAsRendered(*form); }));  // the caret shown in its new place
}

// Keys whose lookup through the window's input context gives Chinese UTF-8, as a pinyin method's
// committed text does.
TEST_F(KeyboardTest, ChineseFromTheInputMethodArrivesAsCharacters) {
  constexpr KeySym kUnicode = 0x01000000;
  for (char32_t ch : std::u32string(U"中文输入")) Key(kUnicode + ch);
  EXPECT_TRUE(TextBecomes(*first, "中文输入"));
}

TEST_F(KeyboardTest, ShortcutsAndFunctionKeysReachTheFormWithTheirShiftState) {
  std::vector<std::string> keys;
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState shift) {
    if (key >= 0x10 && key <= 0x12) return;  // the modifier keys themselves
    keys.push_back(std::to_string(key) + (shift.Contains(ssCtrl) ? " ctrl" : "") +
                   (shift.Contains(ssShift) ? " shift" : ""));
  };
  TypeAscii("abc");
  ASSERT_TRUE(TextBecomes(*first, "abc"));
  keys.clear();
  Key(XK_s, {XK_Control_L});
  Key(XK_F5);
  Key(XK_Home, {XK_Shift_L});
  Key(XK_a, {XK_Control_L});  // selects all: what is typed next replaces it
  TypeAscii("x");
  EXPECT_TRUE(TextBecomes(*first, "x"));
  EXPECT_EQ(keys, (std::vector<std::string>{"83 ctrl", std::to_string(VK_F1 + 4), std::to_string(VK_HOME) + " shift",
                                            "65 ctrl", "88"}));
}

}  // namespace
}  // namespace vcl::display::testing
