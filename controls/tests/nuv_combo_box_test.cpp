/*
 * Tests the owner-drawn combo box: the choice, the drop-down width, the hint for an entry that
 * does not fit, the error balloon, frame and text colours, and loading from a layout. The fixture
 * tests act on a shown form through setters or simulated input and then read getters or pixels.
 * Entry lengths are compared in GBK bytes, but widths are measured in pixels with the combo's own
 * font. Order matters in places: the clipped-entry hint is asked for after the open list has been
 * painted, and hovering is tested by first moving the pointer away.
 */
#include "controls/nuv_combo_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/clipped_entry_hint.h"
#include "controls/control_msg_hint.h"
#include "controls/nuv_public.h"
#include "controls/tests/ink.h"
#include "controls/tests/kit_layout.h"
#include "vcl/kernel/application.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/graphics/surface.h"
#include "win/messages.h"
#include "win/system_info.h"

namespace controls {
namespace {

rtl::StringList Lines(std::initializer_list<const char*> lines) {
  rtl::StringList list;
  for (const char* line : lines) list.Add(line);
  return list;
}

// Measures with a copy of the control's font on a canvas of its own, so the expected widths hold
// whatever font the system supplies for the name.
int MeasuredWidth(const vcl::TFont& font, const std::string& text) {
  vcl::TCanvas measure;
  measure.Font().Assign(font);
  return measure.TextWidth(text);
}

// 17 Chinese characters, 34 bytes in GBK, and at the 14-pixel font roughly 238 pixels wide, so it
// does not fit the 120-pixel combo box.
const char* const kLongEntry = "社会保险费缴费基数申报明细查询结果";

// A shown white form with the combo box under test and an edit to take the focus.
class NuvComboFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 400, 300);
    form->SetColor(vcl::clWhite);
    combo = new TNuvComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetBounds(10, 10, 120, 32);
    combo->Items().Assign(Lines({"请选择", "在职", kLongEntry}));
    next = new TNuvEdit(form.get());
    next->SetParent(form.get());
    next->SetBounds(10, 250, 120, 32);
    form->Show();
    next->SetFocus();
  }

  // Only the painting matters here and the picture is dropped: tests call it after opening the
  // list and before reading ClippedEntryHint.
  void Render() { vcl::RenderToSurface(*form); }
  vcl::TColor FramePixel() {
    vcl::Surface s = vcl::RenderToSurface(*form);
    return s.Pixel(10 + 1, 10 + 16);  // the inner ring of the soft frame, the visible line
  }

  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TNuvComboBox* combo = nullptr;
  TNuvEdit* next = nullptr;
};

// Length is in GBK bytes, two for a Chinese character and one for a Latin letter, and a character
// GBK lacks counts as a single "?". An empty list gives -1, so the result must be checked before
// it is used as an index.
TEST(NuvComboTextTest, LongestEntryIsTheFirstOfTheGreatestGbkLength) {
  EXPECT_EQ(LongestEntryIndex(Lines({})), -1);
  EXPECT_EQ(LongestEntryIndex(Lines({"ab", "iiiiii", "中文字", "x"})), 1);  // both 6 bytes: the first
  EXPECT_EQ(LongestEntryIndex(Lines({"中文字", "😀😀😀😀😀😀😀"})), 1);      // seven "?" beat six bytes
  EXPECT_EQ(AsGbkText("a😀中"), "a?中");
}

TEST_F(NuvComboFixture, ConstructedOwnerDrawnInTheKitFont) {
  EXPECT_EQ(combo->Style(), vcl::csOwnerDrawFixed);
  EXPECT_EQ(combo->ItemHeight(), 26);
  EXPECT_EQ(combo->Font().Height(), -14);
  EXPECT_TRUE(combo->TabOnEnter());
  EXPECT_EQ(combo->CustomedHintType(), htErr);
  EXPECT_EQ(combo->SelectButtonColor(), 13077901);
  EXPECT_EQ(combo->HintBackGroundColor(), vcl::clInfoBk);
}

TEST_F(NuvComboFixture, WheelGoesToTheFormAndLeavesTheChoice) {
  int wheels = 0;
  form->OnMouseWheel = [&](vcl::TObject*, vcl::TShiftState, int, int, int, bool& handled) {
    ++wheels;
    handled = true;
  };
  combo->SetFocus();
  combo->SetItemIndex(1);
  // The wheel turns one notch down over the combo. Had the combo taken it, the choice would have
  // gone from 1 to 2; instead the form's handler is called once.
  vcl::InputDispatcher().MouseWheel(*form, 20, 20, -120);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(wheels, 1);
  EXPECT_FALSE(combo->Focused());  // the form took the focus
}

TEST_F(NuvComboFixture, ListWidthFromTheFirstEntryOfGreatestByteLength) {
  const int extra = win::GetSystemMetrics(win::SM_CYHSCROLL) + 10;
  struct Case {
    rtl::StringList items;
    std::string measured;
  };
  // In the first case the i's and the 15 Chinese characters tie at 30 bytes, and the i's are
  // measured because they come first, though the Chinese text is wider on screen. In the second,
  // emoji are measured as the question marks they turn into.
  const Case cases[] = {
      {Lines({"ab", "iiiiiiiiiiiiiiiiiiiiiiiiiiiiii", "中文中文中文中文中文中文中文中"}),  // 30 bytes each
       "iiiiiiiiiiiiiiiiiiiiiiiiiiiiii"},
      {Lines({"中文中文中文中文中文", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"}), "?????????????????????"},
  };
  for (const Case& c : cases) {
    combo->Items().Assign(c.items);
    combo->SetAutoCalDropArrayWidth(false);
    // Going back to 0 keeps the width of the case before from passing for a new result. The max
    // with 120 below reflects that the list is not narrower than the box.
    combo->SetDroppedWidth(0);
    combo->SetAutoCalDropArrayWidth(true);
    EXPECT_EQ(combo->DroppedWidth(), std::max(120, MeasuredWidth(combo->Font(), c.measured) + extra)) << c.measured;
  }
  // A long entry widens the open list beyond the box; with the clipped-entry hint on, it keeps its width.
  combo->Items().Assign(Lines({"请选择", kLongEntry}));
  combo->SetAutoCalDropArrayWidth(true);
  EXPECT_EQ(combo->DroppedWidth(), MeasuredWidth(combo->Font(), kLongEntry) + extra);
  EXPECT_GT(combo->DroppedWidth(), combo->Width());
  combo->SetDroppedWidth(0);
  combo->SetActiveHintWhenHidden(true);
  combo->SetAutoCalDropArrayWidth(true);
  combo->SetFocus();
  EXPECT_EQ(combo->DroppedWidth(), combo->Width());
  // An empty list changes nothing and opens.
  combo->Items().Clear();
  combo->SetActiveHintWhenHidden(false);
  combo->SetAutoCalDropArrayWidth(true);
  combo->SetDroppedDown(true);
  Render();
  EXPECT_EQ(combo->ClippedEntryHint(), nullptr);
  combo->SetDroppedDown(false);
}

TEST_F(NuvComboFixture, ClippedEntryHintShowsTheEntryAndItsCodeWhileTheListIsOpen) {
  combo->SetActiveHintWhenHidden(true);
  combo->SetShowRelateItems(true);
  combo->SetItemsHeaderWord("名称");
  combo->SetRelateItemsHeaderWord("代码");
  combo->SetHintBackGroundColor(vcl::clYellow);
  struct Case {
    rtl::StringList codes;
    int index;
    std::string hint;  // "" for none
  };
  // The code is the one at the same index as the entry. With three entries and the single code
  // "all", index 2 has no code, so the header words go too and the bare entry is shown.
  const Case cases[] = {
      {Lines({"all", "1", "sbzt in (0,3)"}), 2, std::string("名称[") + kLongEntry + "]    代码[sbzt in (0,3)]"},
      {Lines({"all"}), 2, kLongEntry},  // fewer codes than entries: the entry alone
      {Lines({"all", "1", "2", "3"}), 1, ""},  // fits the box
      {Lines({"all", "1", "2"}), -1, ""},
  };
  // The hint sits at the pointer, not at the entry's row.
  vcl::InputDispatcher().MouseMove(*form, 300, 200);
  // PopupBounds is in screen coordinates, so the pointer's form position is converted. It lies
  // well away from the combo, so a hint placed at the entry's row would be noticed.
  const vcl::TPoint pointer = form->ClientToScreen({300, 200});
  for (const Case& c : cases) {
    combo->SetRelateItems(c.codes);
    combo->SetItemIndex(c.index);
    combo->SetDroppedDown(true);
    Render();
    const TClippedEntryHint* hint = combo->ClippedEntryHint();
    if (c.hint.empty()) {
      EXPECT_EQ(hint, nullptr) << c.index;
    } else {
      ASSERT_NE(hint, nullptr) << c.hint;
      EXPECT_EQ(hint->Text(), c.hint);
      EXPECT_EQ(hint->Background(), vcl::clYellow);
      EXPECT_EQ(hint->PopupBounds().Width(), MeasuredWidth(combo->Font(), c.hint) + 20);
      EXPECT_EQ(hint->PopupBounds().Left, pointer.X);
      EXPECT_EQ(hint->PopupBounds().Top, pointer.Y);
    }
    combo->SetDroppedDown(false);
    EXPECT_EQ(combo->ClippedEntryHint(), nullptr);
  }
  // Without ActiveHintWhenHidden no hint.
  combo->SetActiveHintWhenHidden(false);
  combo->SetItemIndex(2);
  combo->SetDroppedDown(true);
  Render();
  EXPECT_EQ(combo->ClippedEntryHint(), nullptr);
  combo->SetDroppedDown(false);
  // The codes are still those of the last case, "all", "1" and "2", and index 2 picks "2";
  // RelateText does not depend on the hint being on.
  EXPECT_EQ(combo->RelateText(), "2");
}

TEST_F(NuvComboFixture, ListStyleBalloonOnFocusGoneWhenTheListOpens) {
  combo->SetStyle(vcl::csDropDownList);
  combo->SetCustomedHintText("请选择缴费险种");
  combo->SetFixHint(adTop);
  combo->SetFocus();
  TControlMsgHint* balloon = combo->Balloon();
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->Message(), "请选择缴费险种");
  vcl::Application->ProcessMessages();
  combo->SetDroppedDown(true);
  EXPECT_EQ(combo->Balloon(), nullptr);
  combo->SetDroppedDown(false);
  next->SetFocus();
  vcl::Application->ProcessMessages();
}

TEST_F(NuvComboFixture, OtherStylesShowTheBalloonWhilePointedAt) {
  combo->SetCustomedHintText("必填");
  combo->SetFocus();
  EXPECT_EQ(combo->Balloon(), nullptr);
  next->SetFocus();
  // Focus alone shows no balloon in this style. The pointer is first taken outside the box so that
  // the move to (20, 20) counts as entering it.
  vcl::InputDispatcher().MouseMove(*form, 300, 200);
  vcl::InputDispatcher().MouseMove(*form, 20, 20);
  ASSERT_NE(combo->Balloon(), nullptr);
  EXPECT_EQ(combo->Balloon()->Message(), "必填");
  vcl::InputDispatcher().MouseMove(*form, 300, 200);
  EXPECT_EQ(combo->Balloon(), nullptr);
  vcl::Application->ProcessMessages();
}

TEST_F(NuvComboFixture, FrameColoursAndEnterMovesTheFocus) {
  EXPECT_EQ(FramePixel(), NuvStateColors.NormalLine);
  combo->SetDroppedDown(true);
  EXPECT_EQ(FramePixel(), NuvStateColors.HotLine);
  combo->SetDroppedDown(false);
  // An error text with the default hint type htErr turns the frame to ErrorLine. Disabling wins
  // over the error, so with the same text the frame then goes back to NormalLine.
  combo->SetCustomedHintText("错误");
  EXPECT_EQ(FramePixel(), NuvStateColors.ErrorLine);
  combo->SetEnabled(false);
  EXPECT_EQ(FramePixel(), NuvStateColors.NormalLine);
  EXPECT_EQ(combo->Color(), 16118512);
  combo->SetEnabled(true);
  combo->SetCustomedHintText("");

  combo->SetFocus();
  vcl::InputDispatcher().Key(*form, win::VK_RETURN);
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(next->Focused());
}

// The chosen entry is drawn in the font's colour whether the box is hot or not (never the grey of a
// disabled box), and grey once the box is disabled. Red text on the white face never comes near the grey;
// grey text never near the red.
TEST_F(NuvComboFixture, ChosenEntryTextInTheFontColourHotOrNotGreyOnlyWhenDisabled) {
  combo->Font().SetColor(vcl::clRed);
  combo->SetItemIndex(1);
  // The rectangle starts 4 pixels inside the box and ends 30 pixels before its right edge, which
  // keeps the frame out of the colour search.
  const vcl::TRect face{10 + 4, 10 + 4, 10 + 90, 10 + 28};
  vcl::Surface cold = vcl::RenderToSurface(*form);
  EXPECT_FALSE(combo->Hot());
  EXPECT_TRUE(HasTextInk(cold, face, vcl::clRed, vcl::clWhite));
  EXPECT_FALSE(HasInk(cold, face, vcl::clGrayText, 8));
  combo->SetFocus();
  EXPECT_TRUE(combo->Hot());
  vcl::Surface hot = vcl::RenderToSurface(*form);
  EXPECT_TRUE(HasTextInk(hot, face, vcl::clRed, vcl::clWhite));
  next->SetFocus();
  combo->SetEnabled(false);
  vcl::Surface disabled = vcl::RenderToSurface(*form);
  EXPECT_TRUE(HasTextInk(disabled, face, vcl::clGrayText, combo->Color()));
  EXPECT_FALSE(HasInk(disabled, face, vcl::clRed, 48));
}

TEST(NuvComboLayoutTest, RelateItemsAndPropertiesFromALayout) {
  constexpr const char* kLayout = R"(object ComboForm: TForm
  ClientWidth = 200
  ClientHeight = 100
  Color = clWhite
  object cbbState: TNuvComboBox
    Left = 8
    Top = 8
    Width = 150
    Height = 32
    Items.Strings = (
      '全部'
      '正常')
    RelateItems.Strings = (
      'all'
      '0')
    ItemIndex = 1
    ShowRelateItems = True
    ItemsHeaderWord = '状态'
    AutoCalDropArrayWidth = True
    TabOnEnter = False
    FixHint = adBottom
    ExtraTag = 'state'
    SelectBorderColor = clRed
  end
end
)";
  auto form = KitFormFromLayout(kLayout, "ComboForm.lay");
  auto* combo = dynamic_cast<TNuvComboBox*>(form->FindComponent("cbbState"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->RelateItems().Count(), 2);
  // ItemIndex 1 selects the second entry, and the second line of RelateItems, "0", is its code.
  // Both lists stand before ItemIndex in the layout.
  EXPECT_EQ(combo->RelateText(), "0");
  EXPECT_TRUE(combo->ShowRelateItems());
  EXPECT_EQ(combo->ItemsHeaderWord(), "状态");
  EXPECT_FALSE(combo->TabOnEnter());
  EXPECT_EQ(combo->FixHint(), adBottom);
  EXPECT_EQ(combo->ExtraTag(), "state");
  EXPECT_EQ(combo->SelectBorderColor(), vcl::clRed);
  vcl::Surface picture = vcl::RenderToSurface(*form);
  picture.SavePng(M7_BIN_DIR "/kit_nuv_combo_box.png");
  EXPECT_EQ(picture.Pixel(8 + 1, 8 + 16), NuvStateColors.NormalLine);
}

}  // namespace
}  // namespace controls
