// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vcl/controls/custom_control.h"
#include "vcl/controls/edit.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/caret.h"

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

  // The edit's client area in the form's window.
  TRect InWindow(const TEdit& edit) const {
    const TPoint origin = edit.ClientToScreen({0, 0});
    const int left = origin.X - form->Left();
    const int top = origin.Y - form->Top();
    return {left, top, left + edit.ClientWidth(), top + edit.ClientHeight()};
  }

  // What the input method was last told of the caret, once it was told anything.
  TPoint AwaitSpot(const std::function<bool(const TPoint&)>& wanted) {
    std::optional<TPoint> spot;
    PumpUntil([&] {
      spot = display->InputSpotOf(WindowOf(*form));
      return spot && wanted(*spot);
    });
    return spot.value_or(TPoint{-1, -1});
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

// A view placed in a control of the form by its parent window, as the main frame holds a view: keys typed
// once a click gave its edit the focus go into that edit, not to the form's own active control.
TEST_F(KeyboardTest, KeysReachTheFocusedEditOfAViewEmbeddedInTheWindow) {
  auto* host = Place<TCustomControl>(*form, 20, 110, 260, 40);
  std::unique_ptr<TForm, Freer> view(vcl::Create<TForm>(nullptr));
  view->SetBorderStyle(bsNone);
  view->SetParentWindow(host->Handle());
  view->SetBounds(0, 0, 260, 40);
  auto* inView = new TEdit(view.get());
  inView->SetParent(view.get());
  inView->SetBounds(4, 4, 200, 24);
  view->Show();
  ASSERT_TRUE(PumpUntil([&] { return SameAsRendered(*form); }));
  Click(*form, 74, 126);  // on the view's edit: it takes the focus
  ASSERT_TRUE(PumpUntil([&] { return view->ActiveControl() == inView; }));
  TypeAscii("ab");
  EXPECT_TRUE(TextBecomes(*inView, "ab"));
  EXPECT_EQ(first->Text(), "");
  view->Hide();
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

TEST_F(KeyboardTest, TheCaretBlinksAndShowsAtOnceWhenItMoves) {
  EXPECT_EQ(win::GetCaretBlinkTime(), 500u);  // the system's default
  // The window shows each phase in turn; the two pictures differ by the caret alone, a bar no higher
  // than the edit.
  ASSERT_TRUE(PumpUntil([&] { return !win::CaretBlinkShown() && SameAsRendered(*form); }));
  const Surface hidden = Picture(*form);
  ASSERT_TRUE(PumpUntil([&] { return win::CaretBlinkShown() && SameAsRendered(*form); }));
  const int caretPixels = DifferentPixels(hidden, Picture(*form));
  EXPECT_GT(caretPixels, 4);
  EXPECT_LE(caretPixels, first->Height());

  // Typed just after it went out, the caret shows with the text rather than half a second later.
  ASSERT_TRUE(PumpUntil([&] { return !win::CaretBlinkShown(); }));
  TypeAscii("a");
  ASSERT_TRUE(TextBecomes(*first, "a"));
  ASSERT_TRUE(PumpUntil([&] { return SameAsRendered(*form); }));
  EXPECT_TRUE(win::CaretBlinkShown());
}

// The smallest rectangle holding every pixel in which two pictures of one size differ.
TRect Differing(const Surface& a, const Surface& b) {
  TRect box{a.Width(), a.Height(), 0, 0};
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    }
  }
  return box;
}

TEST_F(KeyboardTest, ABlinkPutsTheCaretsBarAloneIntoTheWindow) {
  ASSERT_TRUE(PumpUntil([&] { return SameAsRendered(*form); }));
  // What the back end still had to do for the form shown (a paint asked for, the exposure of the window
  // mapped) is done first.
  Application->ProcessMessages();
  XSync(display->Connection(), False);
  display->Pump();
  // Just after a turn: the next comes a blink time later.
  const bool settled = win::CaretBlinkShown();
  ASSERT_TRUE(PumpUntil([&] { return win::CaretBlinkShown() != settled; }));
  const Surface before = RenderToSurface(*form);
  const bool shownBefore = win::CaretBlinkShown();
  // Another program paints the whole window over: only what the back end puts from now on shows through.
  const TColor marker = RGB(0xFF, 0x00, 0xFF);
  GC gc = XCreateGC(person, WindowOf(*form), 0, nullptr);
  XSetForeground(person, gc, 0xFF00FF);
  XFillRectangle(person, WindowOf(*form), gc, 0, 0, static_cast<unsigned>(form->Width()),
                 static_cast<unsigned>(form->Height()));
  XFreeGC(person, gc);
  XSync(person, False);

  const auto painted = [&] {
    const Surface shown = Picture(*form);
    for (int y = 0; y < shown.Height(); ++y) {
      for (int x = 0; x < shown.Width(); ++x) {
        if (shown.Pixel(x, y) != marker) return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(PumpUntil([&] { return win::CaretBlinkShown() != shownBefore && painted(); }));
  const Surface after = RenderToSurface(*form);
  const TRect bar = Differing(before, after);
  ASSERT_EQ(bar.Width(), 1);
  EXPECT_GT(bar.Height(), 4);
  const Surface shown = Picture(*form);
  int outside = 0;
  int wrongInside = 0;
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      if (bar.Contains({x, y})) {
        wrongInside += shown.Pixel(x, y) != after.Pixel(x, y);
      } else {
        outside += shown.Pixel(x, y) != marker;
      }
    }
  }
  EXPECT_EQ(wrongInside, 0);
  EXPECT_EQ(outside, 0) << "pixels put beside the caret's bar";
}

TEST_F(KeyboardTest, TheInputMethodIsToldWhereTheCaretIsForItsCandidates) {
  // The caret's foot: at the start of the first edit's text, in its lower half.
  const TRect edit = InWindow(*first);
  const TPoint start = AwaitSpot([&](const TPoint& spot) { return spot.X >= edit.Left && spot.Y > edit.Top; });
  EXPECT_GE(start.X, edit.Left);
  EXPECT_LT(start.X, edit.Left + 10);
  EXPECT_GT(start.Y, edit.Top + edit.Height() / 2);
  EXPECT_LE(start.Y, edit.Bottom);

  // It follows the caret along the typed text, on the same line.
  TypeAscii("abc");
  ASSERT_TRUE(TextBecomes(*first, "abc"));
  const TPoint typed = AwaitSpot([&](const TPoint& spot) { return spot.X > start.X; });
  EXPECT_GT(typed.X, start.X + 10);
  EXPECT_EQ(typed.Y, start.Y);

  // And into the next edit.
  Key(XK_Tab);
  const TRect next = InWindow(*second);
  const TPoint moved = AwaitSpot([&](const TPoint& spot) { return spot.Y > edit.Bottom; });
  EXPECT_EQ(moved.Y - start.Y, next.Top - edit.Top);
  EXPECT_LT(moved.X, next.Left + 10);
}

}  // namespace
}  // namespace vcl::display::testing
