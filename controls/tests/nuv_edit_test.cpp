/*
 * Tests the edit with its text and numeric input styles: how numbers are shown and read back, key
 * and paste filtering, focus, colours, frame, error balloon and layout properties. In a numeric
 * style the text carries the value: SetValue writes it in dressed form, entering strips the
 * currency or percent sign, Value reads the text back, and leaving dresses it again. The fixture
 * has two edits, so that moving the focus between them starts and ends editing. The frame tests go
 * through tables whose reset step undoes the set step, as the rows share one control.
 */
#include "controls/tests/kit_layout.h"
#include "controls/nuv_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/control_msg_hint.h"
#include "controls/nuv_public.h"
#include "controls/register_control_kit_classes.h"
#include "vcl/kernel/application.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/layout/standard_classes.h"
#include "vcl/graphics/surface.h"
#include "win/clipboard.h"
#include "win/messages.h"

namespace controls {
namespace {

using vcl::TColor;

TEST(InputStyleTextTest, ShownFormsAndNumbersReadBack) {
  struct Case {
    TInputStyle style;
    double value;
    int decimals;
    std::string shown;
  };
  // Fixed point with the decimals asked for, rounded half away from zero on the decimal digits.
  const Case shown[] = {
      {ISNumber, 1234.5, 2, "1234.50"}, {ISPercent, 12.34, 1, "12.3%"}, {IsCurrency, 0, 2, "￥0.00"},
      {IsFloat, -3.25, 1, "-3.3"},      {ISNumber, 2.5, 0, "3"},        {IsCurrency, 1e6, 1, "￥1000000.0"},
  };
  // Ties move away from zero, so -3.25 with one decimal becomes -3.3, and 2.5 with none becomes 3,
  // where printf-style rounding to even would give 2. A million is shown as 1000000.0, without
  // grouping.
  for (const Case& c : shown) EXPECT_EQ(ShownNumberText(c.style, c.value, c.decimals), c.shown) << c.value;

  struct Read {
    TInputStyle style;
    std::string text;
    double number;
  };
  // A sign is accepted only in the style that owns it, so "12%" and "￥1" both read as 0 under
  // ISNumber. The sign may be left out: ISPercent reads "7" as 7. Empty text and text that is no
  // number give 0 rather than an error.
  const Read reads[] = {
      {IsCurrency, "￥12.5", 12.5}, {ISPercent, "12.5%", 12.5}, {ISNumber, "", 0},    {IsFloat, "abc", 0},
      {IsFloat, "-3.25", -3.25},   {ISNumber, "12%", 0},       {ISNumber, "￥1", 0}, {ISPercent, "7", 7},
  };
  for (const Read& r : reads) EXPECT_DOUBLE_EQ(NumberOfShownText(r.style, r.text), r.number) << r.text;
  // Only the first 254 characters of the text are read.
  const std::string ones(254, '1');
  // The 255th character decides both checks. An x there would spoil the number if it were read, so
  // the value equals that of the 254 ones; a 5 there is missed, leaving only blanks, which read as
  // 0.
  EXPECT_DOUBLE_EQ(NumberOfShownText(ISNumber, ones + "x"), std::stod(ones));
  EXPECT_DOUBLE_EQ(NumberOfShownText(ISNumber, std::string(254, ' ') + "5"), 0);
}

// A shown white form with the edit under test (focused first) and a second edit to move the focus to.
class NuvEditFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 300, 120);
    form->SetColor(vcl::clWhite);
    edit = Add("edit", 10, 10);
    next = Add("next", 10, 60);
    edit->OnChange = [this](vcl::TObject*) { ++changes; };
    form->Show();
  }

  TNuvEdit* Add(const std::string& name, int left, int top) {
    auto* e = new TNuvEdit(form.get());
    e->SetName(name);
    e->SetParent(form.get());
    e->SetBounds(left, top, 120, 32);
    return e;
  }

  // Characters go to whatever control of the form has the focus, so a test must focus an edit
  // before typing. Key sends virtual keys such as VK_RETURN by the same route.
  void Type(const std::u32string& keys) {
    for (char32_t ch : keys) vcl::InputDispatcher().KeyPress(*form, ch);
  }
  void Key(uint16_t key, vcl::TShiftState shift = {}) { vcl::InputDispatcher().Key(*form, key, shift); }
  // The edit focused with its text set from code and the caret at its end.
  void FocusWithText(const std::string& text) {
    // Focus comes first because entering may rewrite and select the text, which would undo what is
    // set here. The caret is placed by text.size(), a byte count, so pass ASCII text only.
    edit->SetFocus();
    edit->SetText(text);
    edit->SetSelStart(static_cast<int>(text.size()));
  }
  // Colour of a pixel of the edit, painted with the form.
  TColor EditPixel(int x, int y) {
    vcl::Surface surface(300, 120);
    vcl::TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    // x and y count from the edit's own corner, so the 120 by 32 edit has columns 0 to 119 and
    // rows 0 to 31.
    return surface.Pixel(edit->Left() + x, edit->Top() + y);
  }

  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TNuvEdit* edit = nullptr;
  TNuvEdit* next = nullptr;
  int changes = 0;
};

TEST_F(NuvEditFixture, ConstructedWithTheKitLook) {
  EXPECT_EQ(edit->Height(), 32);
  // SetUp gives edit explicit bounds, so the default width is read from a fresh edit that has
  // neither owner nor parent.
  EXPECT_EQ(TNuvEdit(nullptr).Width(), 120);
  EXPECT_EQ(edit->Font().Name(), "微软雅黑");
  EXPECT_EQ(edit->Font().Height(), -14);
  EXPECT_EQ(edit->Font().Color(), 3355443);
  EXPECT_FALSE(edit->ParentFont());
  EXPECT_FALSE(edit->AutoSize());
  EXPECT_TRUE(edit->TabOnEnter());
  EXPECT_EQ(edit->SideLines(), kAllSideLines);
  EXPECT_EQ(edit->CustomedHintType(), htErr);
  EXPECT_EQ(edit->BorderColor(), 13485764);
}

TEST_F(NuvEditFixture, NumericStylesShowPlainNumbersWhileFocusedAndDressedOnLeaving) {
  struct Case {
    TInputStyle style;
    int decimals;
    double value;
    std::string shown;        // after setting Value
    std::string onEnter;      // once focused
    std::u32string typed;     // over the whole text, selected on entering
    double valueWhileTyping;
    std::string onLeave;
  };
  // The currency row: 8 shows as ￥8.00, entering leaves 8.00 fully selected, one backspace removes
  // it all so Value is 0, and leaving writes ￥0.00. In the last row Value is -3.5 while typing and
  // is rounded to -4 only on leaving.
  const Case cases[] = {
      {ISNumber, 2, 1234.5, "1234.50", "1234.50", U"12", 12, "12.00"},
      {IsCurrency, 2, 8, "￥8.00", "8.00", U"\b", 0, "￥0.00"},
      {ISPercent, 1, 12.34, "12.3%", "12.3", U"45.67", 45.67, "45.7%"},
      {IsFloat, 0, 2, "2", "2", U"-3.5", -3.5, "-4"},
  };
  for (const Case& c : cases) {
    // Style and value are set while the other edit has the focus, so Text shows the dressed form
    // and the SetFocus afterwards is a real entry that strips it.
    next->SetFocus();
    edit->SetInputStyle(c.style);
    edit->SetDecimalLength(c.decimals);
    edit->SetValue(c.value);
    EXPECT_EQ(edit->Text(), c.shown);
    edit->SetFocus();
    EXPECT_EQ(edit->Text(), c.onEnter);
    EXPECT_EQ(edit->SelLength(), static_cast<int>(c.onEnter.size()));
    Type(c.typed);
    EXPECT_DOUBLE_EQ(edit->Value(), c.valueWhileTyping) << c.shown;
    next->SetFocus();
    EXPECT_EQ(edit->Text(), c.onLeave) << c.shown;
    edit->SetFocus();
    edit->SetInputStyle(ISText);
  }
}

TEST_F(NuvEditFixture, StyleAndDecimalChangesReformatAndTextStyleIgnoresValue) {
  edit->SetInputStyle(ISNumber);
  EXPECT_EQ(edit->Text(), "0");
  edit->SetDecimalLength(3);
  EXPECT_EQ(edit->Text(), "0.000");
  edit->SetValue(3.14159);
  EXPECT_EQ(edit->Text(), "3.142");
  EXPECT_DOUBLE_EQ(edit->Value(), 3.142);  // read back from the text
  // Reformatting starts from the shown text, so digits cut here are lost: 3.142 becomes 3.1, and
  // going back to three decimals gives 3.100.
  edit->SetDecimalLength(1);
  EXPECT_EQ(edit->Text(), "3.1");
  edit->SetDecimalLength(3);
  edit->SetInputStyle(IsCurrency);
  EXPECT_EQ(edit->Text(), "￥3.100");
  edit->SetInputStyle(ISText);
  EXPECT_EQ(edit->Text(), "");
  edit->SetText("abc");
  // In the text style the call has no effect on the text or on Value, which still holds 3.1 from
  // the last numeric style.
  edit->SetValue(9);
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_DOUBLE_EQ(edit->Value(), 3.1);
}

TEST_F(NuvEditFixture, LeavingNormalisesWithoutOnChangeAndKeepsTextThatIsNoNumber) {
  edit->SetInputStyle(ISNumber);
  edit->SetDecimalLength(1);
  FocusWithText("");
  changes = 0;
  // Leaving turns the empty text into 0.0, and the count stays 0 because this rewriting is kept
  // from OnChange.
  next->SetFocus();
  EXPECT_EQ(edit->Text(), "0.0");
  EXPECT_EQ(changes, 0);
  // Pasted text that is no number stays as it is, with Value 0.
  win::SetClipboardText("1x2");
  FocusWithText("");
  Key('V', {vcl::ssCtrl});
  EXPECT_EQ(edit->Text(), "1x2");
  next->SetFocus();
  EXPECT_EQ(edit->Text(), "1x2");
  EXPECT_DOUBLE_EQ(edit->Value(), 0);
  // The handler is back afterwards.
  changes = 0;
  FocusWithText("5");
  EXPECT_EQ(changes, 2);  // the plain text on entering, then the text from code
}

TEST_F(NuvEditFixture, KeyFilterOfEachStyle) {
  struct Case {
    TInputStyle style;
    std::string before;
    std::u32string typed;
    std::string after;
  };
  // Typing goes in at the end of the text. A refused key is dropped alone and later ones still
  // count: .2 after 1.5 gives 1.52. IsFloat takes one minus, even after a digit, hence "1-", and
  // backspace gets through the numeric filter.
  const Case cases[] = {
      {ISNumber, "1.5", U".2", "1.52"},      {ISPercent, "1.5", U".", "1.5"},  {IsCurrency, "1.5", U".", "1.5"},
      {IsFloat, "1.5", U".", "1.5"},         {ISNumber, "1", U"-", "1"},       {ISPercent, "1", U"-", "1"},
      {IsCurrency, "1", U"-", "1"},          {IsFloat, "1", U"--", "1-"},      {IsFloat, "", U"-1.5", "-1.5"},
      {ISNumber, "", U"a1 b2,", "12"},       {IsFloat, "", U"x7+", "7"},       {ISNumber, "12", U"\b", "1"},
      {IsFloat, "12", U"\b", "1"},           {ISText, "", U"a-.-.b", "a-.-.b"}, {ISPercent, "", U"1.", "1."},
  };
  for (const Case& c : cases) {
    edit->SetInputStyle(c.style);
    FocusWithText(c.before);
    Type(c.typed);
    EXPECT_EQ(edit->Text(), c.after) << c.style << " " << c.before;
  }
}

TEST_F(NuvEditFixture, PastingIntoASignedDecimalChecksTheClipboard) {
  struct Case {
    std::string before, clipboard, after, clipboardAfter;
  };
  // The check counts minus signs and points over the old text and the clipboard together but does
  // not look at where a minus lands, so 1 with -.25 becomes 1-.25. A second minus or point is
  // refused with the clipboard left as it was.
  const Case cases[] = {
      {"-1", "-3", "-1", "-3"},     // a second minus
      {"1.5", ".2", "1.5", ".2"},   // a second point
      {"1", "2a", "1", ""},         // foreign characters: refused and the clipboard emptied
      {"1", "-.25", "1-.25", "-.25"},
      {"-1", ".5", "-1.5", ".5"},
  };
  edit->SetInputStyle(IsFloat);
  for (const Case& c : cases) {
    win::SetClipboardText(c.clipboard);
    FocusWithText(c.before);
    Key('V', {vcl::ssCtrl});
    EXPECT_EQ(edit->Text(), c.after) << c.clipboard;
    EXPECT_EQ(win::GetClipboardText(), c.clipboardAfter) << c.clipboard;
  }
  // The other numeric styles paste unchecked.
  edit->SetInputStyle(ISNumber);
  win::SetClipboardText("ab");
  FocusWithText("1");
  Key('V', {vcl::ssCtrl});
  EXPECT_EQ(edit->Text(), "1ab");
}

TEST_F(NuvEditFixture, EnterMovesTheFocusLikeTabAndInsertsNothing) {
  edit->SetText("abc");
  edit->SetFocus();
  std::vector<char32_t> pressed;
  edit->OnKeyPress = [&](vcl::TObject*, char32_t& key) { pressed.push_back(key); };
  Key(win::VK_RETURN);
  EXPECT_TRUE(edit->Focused());  // the Tab is posted
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(next->Focused());
  EXPECT_EQ(edit->Text(), "abc");
  ASSERT_FALSE(pressed.empty());
  EXPECT_EQ(pressed.front(), U'\r');  // the form's handler still sees the Enter

  // Without TabOnEnter the key neither moves the focus nor adds to the text, and handling the
  // messages shows that no Tab was waiting.
  next->SetTabOnEnter(false);
  next->SetText("xyz");
  Key(win::VK_RETURN);
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(next->Focused());
  EXPECT_EQ(next->Text(), "xyz");
}

// The numeric styles open no menu on a right click, not even one assigned to the edit or its form.
TEST_F(NuvEditFixture, OnlyTheTextStyleOpensAContextMenu) {
  auto* menu = vcl::Create<vcl::TPopupMenu>(form.get());
  auto* formMenu = vcl::Create<vcl::TPopupMenu>(form.get());
  edit->SetPopupMenu(menu);
  form->SetPopupMenu(formMenu);
  int asked = 0;
  edit->OnContextPopup = [&](vcl::TObject*, vcl::TPoint, bool&) { ++asked; };
  for (TInputStyle style : {ISPercent, ISNumber, IsCurrency, IsFloat}) {
    edit->SetInputStyle(style);
    vcl::InputDispatcher().RightClick(*form, 20, 20);
    vcl::Application->ProcessMessages();
    // The counters are not reset between styles, so a popup or an OnContextPopup call in an
    // earlier style would also fail the later ones.
    EXPECT_EQ(menu->PopupCount() + formMenu->PopupCount() + asked, 0) << style;
  }
  edit->SetInputStyle(ISText);
  vcl::InputDispatcher().RightClick(*form, 20, 20);
  vcl::Application->ProcessMessages();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(menu->PopupCount(), 1);
  menu->CloseMenu();
}

TEST_F(NuvEditFixture, HotWhilePointedAtOrFocused) {
  std::vector<std::string> log;
  next->OnMouseMoveIn = [&](vcl::TObject*) { log.push_back("in"); };
  next->OnMouseMoveOut = [&](vcl::TObject*) { log.push_back("out"); };
  vcl::TInputDispatcher& input = vcl::InputDispatcher();
  // (200, 100) is outside both edits, which end at column 129, and (20, 70) is inside next, whose
  // rows are 60 to 91. Starting outside makes the following move an entry.
  input.MouseMove(*form, 200, 100);
  input.MouseMove(*form, 20, 70);
  EXPECT_TRUE(next->Hot());
  input.MouseMove(*form, 200, 100);
  EXPECT_FALSE(next->Hot());
  EXPECT_EQ(log, (std::vector<std::string>{"in", "out"}));
  // With the focus in it, the edit stays hot when the pointer leaves, until the focus goes.
  next->SetFocus();
  EXPECT_TRUE(next->Hot());
  input.MouseMove(*form, 20, 70);
  input.MouseMove(*form, 200, 100);
  EXPECT_TRUE(next->Hot());
  edit->SetFocus();
  EXPECT_FALSE(next->Hot());
}

TEST_F(NuvEditFixture, FirstClickSelectsTheWholeTextUntilTheFocusLeaves) {
  next->SetText("abcdef");
  vcl::TInputDispatcher& input = vcl::InputDispatcher();
  input.ClickControl(*next);
  EXPECT_TRUE(next->Focused());
  EXPECT_EQ(next->SelLength(), 6);
  input.ClickControl(*next);
  EXPECT_EQ(next->SelLength(), 0);
  edit->SetFocus();
  // The click that brings the focus selects all 6 characters even with AutoSelect off, so this
  // selection is the edit's own doing and not that property's.
  next->SetAutoSelect(false);
  input.ClickControl(*next);
  EXPECT_EQ(next->SelLength(), 6);
}

TEST_F(NuvEditFixture, BackgroundAndTextColours) {
  EXPECT_EQ(edit->Color(), vcl::clWindow);
  edit->SetReadOnly(true);
  EXPECT_EQ(edit->Color(), 16118512);
  edit->SetReadOnly(false);
  EXPECT_EQ(edit->Color(), vcl::clWhite);
  edit->SetEnabled(false);
  EXPECT_EQ(edit->Color(), 16118512);
  // Ending read-only must not whiten an edit that is still disabled; the normal colour returns
  // only with SetEnabled(true).
  edit->SetReadOnly(false);
  EXPECT_EQ(edit->Color(), 16118512);
  edit->SetEnabled(true);
  EXPECT_EQ(edit->Color(), vcl::clWindow);

  edit->SetInputHintText("请输入");
  // Text equal to the prompt is treated as the prompt and painted grey. For other text the font's
  // colour counts only once UseSetColor is on, and a disabled edit falls back to clGrayText.
  edit->SetText("请输入");
  EXPECT_EQ(edit->TextColor(), 10066329);  // the prompt grey, #999999
  edit->SetText("张三");
  EXPECT_EQ(edit->TextColor(), 3355443);
  edit->Font().SetColor(vcl::clRed);
  EXPECT_EQ(edit->TextColor(), 3355443);
  edit->SetUseSetColor(true);
  EXPECT_EQ(edit->TextColor(), vcl::clRed);
  edit->SetUseSetColor(false);
  edit->SetEnabled(false);
  EXPECT_EQ(edit->TextColor(), vcl::clGrayText);
}

TEST_F(NuvEditFixture, SoftBorderInTheColoursOfEachState) {
  next->SetFocus();  // the edit is neither focused nor pointed at
  const auto& c = NuvStateColors;
  struct Case {
    const char* state;
    std::function<void()> set, reset;
    TColor line, halo;
  };
  // The rows show the order of precedence: an error beats hot, while read-only, disabled or htNull
  // suppress the error colours. Each reset must undo its set in full, since the next row starts
  // from the same edit.
  const Case cases[] = {
      {"normal", [] {}, [] {}, c.NormalLine, c.NormalHalo},
      {"hot", [&] { edit->SetFocus(); }, [&] { next->SetFocus(); }, c.HotLine, c.HotHalo},
      {"error", [&] { edit->SetCustomedHintText("错误"); }, [&] { edit->SetCustomedHintText(""); }, c.ErrorLine,
       c.ErrorHalo},
      {"error and hot", [&] { edit->SetCustomedHintText("x"); edit->SetFocus(); },
       [&] { edit->SetCustomedHintText(""); next->SetFocus(); }, c.ErrorLine, c.ErrorHalo},
      {"read-only in error", [&] { edit->SetReadOnly(true); edit->SetCustomedHintText("x"); },
       [&] { edit->SetReadOnly(false); edit->SetCustomedHintText(""); }, c.NormalLine, c.NormalHalo},
      {"disabled", [&] { edit->SetEnabled(false); }, [&] { edit->SetEnabled(true); }, c.NormalLine, c.NormalHalo},
      {"null hint type", [&] { edit->SetCustomedHintType(htNull); edit->SetCustomedHintText("x"); },
       [&] { edit->SetCustomedHintType(htErr); edit->SetCustomedHintText(""); }, c.NormalLine, c.NormalHalo},
  };
  for (const Case& k : cases) {
    k.set();
    // The soft border is two rings: the halo on the outermost pixels, here column 0 and row 31,
    // and the line one pixel further in, column 1 and row 30.
    EXPECT_EQ(EditPixel(0, 16), k.halo) << k.state;
    EXPECT_EQ(EditPixel(1, 16), k.line) << k.state;
    EXPECT_EQ(EditPixel(60, 31), k.halo) << k.state;
    EXPECT_EQ(EditPixel(60, 30), k.line) << k.state;
    EXPECT_EQ(EditPixel(0, 0), vcl::clWhite) << k.state;  // rounded corner
    EXPECT_EQ(EditPixel(2, 2), k.line) << k.state;
    k.reset();
  }
}

TEST_F(NuvEditFixture, FewerSideLinesDrawAOnePixelLineOnTheListedSides) {
  next->SetFocus();
  const auto& c = NuvStateColors;
  // A partial set of sides gives up the soft two-ring frame for a single line at the very edge, so
  // the left line is expected in column 0 and column 1 already shows the face.
  edit->SetSideLines(SideLineBit(SL_BUTTOM) | SideLineBit(SL_LEFT));
  struct Case {
    const char* state;
    std::function<void()> set, reset;
    TColor line;
  };
  const Case cases[] = {
      {"normal", [] {}, [] {}, c.NormalLine},
      {"hot", [&] { edit->SetFocus(); }, [&] { next->SetFocus(); }, c.HotLine},
      {"error", [&] { edit->SetCustomedHintText("x"); }, [&] { edit->SetCustomedHintText(""); }, c.ErrorLine},
      {"read-only in error", [&] { edit->SetReadOnly(true); edit->SetCustomedHintText("x"); },
       [&] { edit->SetReadOnly(false); edit->SetCustomedHintText(""); }, c.ReadOnlyLine},
      {"disabled", [&] { edit->SetEnabled(false); }, [&] { edit->SetEnabled(true); }, vcl::clWhite},
  };
  for (const Case& k : cases) {
    k.set();
    EXPECT_EQ(EditPixel(0, 16), k.line) << k.state;     // left side
    EXPECT_EQ(EditPixel(60, 31), k.line) << k.state;    // bottom side
    EXPECT_EQ(EditPixel(119, 16), vcl::clWhite) << k.state;  // right side painted over
    EXPECT_EQ(EditPixel(60, 0), vcl::clWhite) << k.state;    // top side painted over
    EXPECT_EQ(EditPixel(119, 0), k.line) << k.state;  // corners stay
    // The face next to the line is white for an editable edit and the read-only fill otherwise. In
    // the disabled row the line itself is white against that fill.
    EXPECT_EQ(EditPixel(1, 16), edit->Enabled() && !edit->ReadOnly() ? vcl::clWhite : 16118512) << k.state;
    k.reset();
  }
}

TEST_F(NuvEditFixture, ErrorTextRepaintsOnlyWhenTheErrorStateFlips) {
  next->SetFocus();
  // The flag is cleared before the change so that it reports that change alone. Going from empty
  // to a text flips the state and repaints; swapping one text for another does not, as the frame
  // colour stays the same.
  edit->ClearNeedsPaint();
  edit->SetCustomedHintText("身份证号码有误");
  EXPECT_TRUE(edit->NeedsPaint());
  EXPECT_EQ(EditPixel(1, 16), NuvStateColors.ErrorLine);
  edit->ClearNeedsPaint();
  edit->SetCustomedHintText("another message");
  EXPECT_FALSE(edit->NeedsPaint());
  EXPECT_EQ(edit->CustomedHintText(), "another message");
  edit->SetCustomedHintText("ANOTHER message");  // equal ignoring case: kept as it was
  EXPECT_EQ(edit->CustomedHintText(), "another message");
  edit->SetCustomedHintText("");
  EXPECT_TRUE(edit->NeedsPaint());
  EXPECT_EQ(EditPixel(1, 16), NuvStateColors.NormalLine);
}

TEST_F(NuvEditFixture, ErrorBalloonOwnedByTheEditWhileItHasTheFocus) {
  // Balloon() turning null does not prove the object is gone, so this counts the balloons still
  // among the edit's components. After the focus leaves, the getter is null at once, but the count
  // is taken only when the messages have run.
  auto ownedBalloons = [&] {
    int count = 0;
    for (int i = 0; i < edit->ComponentCount(); ++i) count += dynamic_cast<TControlMsgHint*>(edit->Components(i)) ? 1 : 0;
    return count;
  };
  next->SetFocus();
  edit->SetCustomedHintText("身份证号码有误");
  edit->SetFixHint(adBottom);
  EXPECT_EQ(edit->Balloon(), nullptr);
  edit->SetFocus();
  TControlMsgHint* balloon = edit->Balloon();
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->Owner(), edit);
  EXPECT_EQ(balloon->Message(), "身份证号码有误");
  vcl::TPoint origin = edit->ClientToScreen({0, 0});
  EXPECT_EQ(balloon->ControlRect(), (vcl::TRect{origin.X, origin.Y, origin.X + 120, origin.Y + 32}));
  EXPECT_EQ(balloon->Side(), adBottom);
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(balloon->Visible());
  // The input method's window moving (the form moved meanwhile) makes the balloon follow the edit.
  form->SetBounds(form->Left() + 40, form->Top(), form->Width(), form->Height());
  edit->Perform(win::WM_IME_NOTIFY, win::IMN_SETCOMPOSITIONWINDOW, 0);
  vcl::Application->ProcessMessages();
  // The form moved 40 pixels to the right, so the rectangle the balloon points at must have moved
  // by the same 40 once the notification was handled.
  EXPECT_EQ(balloon->ControlRect().Left, origin.X + 40);

  next->SetFocus();
  EXPECT_EQ(edit->Balloon(), nullptr);
  vcl::Application->ProcessMessages();
  EXPECT_EQ(ownedBalloons(), 0);

  // No balloon without an error text, or with the null hint type.
  edit->SetCustomedHintType(htNull);
  edit->SetFocus();
  EXPECT_EQ(edit->Balloon(), nullptr);
  next->SetFocus();
  edit->SetCustomedHintType(htErr);
  edit->SetCustomedHintText("");
  edit->SetFocus();
  EXPECT_EQ(ownedBalloons(), 0);
}

TEST(NuvEditLayoutTest, PropertiesAndEventsFromALayout) {
  constexpr const char* kLayout = R"(object EditForm: TForm
  ClientWidth = 200
  ClientHeight = 100
  object edtAmount: TNuvEdit
    Left = 8
    Top = 8
    Width = 150
    Height = 30
    InputStyle = IsCurrency
    DecimalLength = 2
    Value = 5.5
    SideLines = [SL_TOP, SL_BUTTOM]
    TabOnEnter = False
    CustomedHintType = htNull
    CustomedHintText = 'wrong'
    FixHint = adBottom
    ExtraTag = 'amount'
    UseSetColor = True
    InputHintText = 'hint'
    BorderColor = clRed
    Alignment = taRightJustify
    Ctl3D = False
    ImeName = 'Chinese'
    ReadOnly = True
  end
end
)";
  auto form = controls::KitFormFromLayout(kLayout, "EditForm.lay");
  auto* edit = dynamic_cast<TNuvEdit*>(form->FindComponent("edtAmount"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Height(), 30);
  EXPECT_EQ(edit->InputStyle(), IsCurrency);
  // InputStyle and DecimalLength stand before Value in the layout, which matters because the text
  // style ignores a value that is set. So 5.5 arrives as ￥5.50.
  EXPECT_EQ(edit->Text(), "￥5.50");
  EXPECT_DOUBLE_EQ(edit->Value(), 5.5);
  EXPECT_EQ(edit->SideLines(), SideLineBit(SL_TOP) | SideLineBit(SL_BUTTOM));
  EXPECT_FALSE(edit->TabOnEnter());
  EXPECT_EQ(edit->CustomedHintType(), htNull);
  EXPECT_EQ(edit->CustomedHintText(), "wrong");
  EXPECT_EQ(edit->FixHint(), adBottom);
  EXPECT_EQ(edit->ExtraTag(), "amount");
  EXPECT_TRUE(edit->UseSetColor());
  EXPECT_EQ(edit->InputHintText(), "hint");
  EXPECT_EQ(edit->BorderColor(), vcl::clRed);
  EXPECT_EQ(edit->Alignment(), vcl::taRightJustify);
  EXPECT_EQ(edit->ImeName(), "Chinese");
  EXPECT_EQ(edit->Color(), 16118512);
  EXPECT_EQ(edit->Properties().GetText("InputStyle"), "IsCurrency");
  EXPECT_TRUE(std::holds_alternative<vcl::TNotifyEvent*>(edit->FindEvent("OnMouseMoveOut")));

  // Read-only with top and bottom lines only: grey fill, the grey line above and below, none at the sides.
  vcl::Surface picture = vcl::RenderToSurface(*form);
  picture.SavePng(M7_BIN_DIR "/kit_nuv_edit.png");
  // The edit is 30 high from row 8, so its two lines are in rows 8 and 37. The unlisted left side
  // is painted over in white, and the read-only fill is looked for 3 columns in.
  EXPECT_EQ(picture.Pixel(8 + 75, 8), NuvStateColors.ReadOnlyLine);
  EXPECT_EQ(picture.Pixel(8 + 75, 8 + 29), NuvStateColors.ReadOnlyLine);
  EXPECT_EQ(picture.Pixel(8, 8 + 15), vcl::clWhite);
  EXPECT_EQ(picture.Pixel(8 + 3, 8 + 15), 16118512);
}

}  // namespace
}  // namespace controls
