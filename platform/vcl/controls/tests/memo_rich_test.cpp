/*
 * Checks the text, caret and line handling of the memo, then the character formatting of the rich
 * edit, both through a shared fixture that supplies the box, typing helpers and a count of
 * changes. The memo tests treat the text and its lines as one content seen two ways, joined by CR
 * LF. The rich edit tests format a selection or the insertion point, then read the formats back by
 * position or as runs. The last two paint the box and count coloured pixels, since wrapping and
 * run colours show there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/controls/tests/focused_box_fixture.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/rich_edit.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/clipboard.h"
#include "win/messages.h"

namespace vcl {
namespace {

using MemoTest = testing::FocusedBoxFixture<TMemo>;
using RichEditTest = testing::FocusedBoxFixture<TRichEdit>;

TEST_F(MemoTest, LinesAndTextAreTwoViewsOfOneText) {
  // A lone LF ends a line just as CR LF does, and the text is given back with CR LF throughout.
  box->SetText("a\r\nb\nc");
  ASSERT_EQ(box->Lines().Count(), 3);
  EXPECT_EQ(box->Lines()[1], "b");
  box->Lines().Add("d");
  EXPECT_EQ(box->Text(), "a\r\nb\r\nc\r\nd");
  box->Lines().SetStrings(0, "A");
  EXPECT_EQ(box->Text(), "A\r\nb\r\nc\r\nd");
  box->Lines().Delete(1);
  EXPECT_EQ(box->Text(), "A\r\nc\r\nd");
  // One change for SetText and one for each of the three edits made through Lines.
  EXPECT_EQ(changes, 4);
  // Text set from the lines comes back unchanged, and an empty last line stays a line.
  box->Lines().SetText("备注");
  EXPECT_EQ(box->Text(), "备注");
  box->Lines().Add("");
  EXPECT_EQ(box->Lines().Count(), 2);
  EXPECT_EQ(box->Text(), "备注\r\n");
  box->Lines().Clear();
  EXPECT_EQ(box->Text(), "");
}

TEST_F(MemoTest, EnterTypesALineBreakAndTheCaretMovesByLines) {
  // A typed CR becomes CR LF in the text. CaretPos gives the column first and then the line, both
  // from 0.
  Type(U"abc\rd\refgh");
  EXPECT_EQ(box->Text(), "abc\r\nd\r\nefgh");
  EXPECT_EQ(box->Lines().Count(), 3);
  EXPECT_EQ(box->CaretPos(), (TPoint{4, 2}));
  Key(VK_UP);
  EXPECT_EQ(box->CaretPos(), (TPoint{1, 1}));  // the shorter line holds the caret at its end
  Key(VK_UP);
  EXPECT_EQ(box->CaretPos(), (TPoint{1, 0}));
  Key(VK_END);
  // From the end of "abc" one step right crosses both characters of the break. Backspace there
  // removes both again, so "abc" and "d" join.
  Key(VK_RIGHT);
  EXPECT_EQ(box->CaretPos(), (TPoint{0, 1}));  // over the whole line break
  Key(win::VK_BACK);
  EXPECT_EQ(box->Text(), "abcd\r\nefgh");

  // Without WantReturns, Enter is not taken as text and nothing changes.
  box->SetWantReturns(false);
  Type(U"\r");
  EXPECT_EQ(box->Text(), "abcd\r\nefgh");
}

TEST_F(MemoTest, PastedLinesKeepTheirBreaksAndMaxLengthCountsThem) {
  box->SetMaxLength(6);
  win::SetClipboardText("");
  box->PasteFromClipboard();  // no text on the clipboard: nothing happens
  EXPECT_EQ(changes, 0);
  box->SelectAll();
  // Both characters of a break count towards the limit: x, CR, LF, y, CR, LF make 6, so the z is
  // cut.
  box->SetSelText("x\r\ny\r\nz");  // code is cut to the limit as well
  EXPECT_EQ(box->Text(), "x\r\ny\r\n");
}

TEST_F(MemoTest, LayoutTextSetsMemoProperties) {
  box->SetPropText("ScrollBars", "ssVertical");
  box->SetPropText("WordWrap", "False");
  box->SetPropText("WantReturns", "False");
  EXPECT_EQ(box->ScrollBars(), ssVertical);
  EXPECT_FALSE(box->WordWrap());
  EXPECT_FALSE(box->WantReturns());
}

TEST_F(RichEditTest, SelAttributesChangeTheSelectionOnly) {
  box->Font().SetColor(clBlack);
  box->SetText("剩余10秒");
  box->SetSelStart(2);
  box->SetSelLength(2);
  box->SelAttributes().SetColor(clRed);
  // Raises the two selected digits from 9 to 11 points, based on the size the selection reports.
  box->SelAttributes().SetSize(box->SelAttributes().Size() + 2);
  // Moving the selection away must leave both the text and the formats just given to it as they
  // are.
  box->SetSelStart(0);
  EXPECT_EQ(box->Text(), "剩余10秒");

  auto runs = box->Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].Text, "剩余");
  EXPECT_EQ(runs[1].Text, "10");
  EXPECT_EQ(runs[2].Text, "秒");
  EXPECT_EQ(runs[0].Format.Color, clBlack);
  EXPECT_EQ(runs[1].Format.Color, clRed);
  // 9 points is 12 pixels; 11 points is -round(11 * 96 / 72) = -15 pixels.
  EXPECT_EQ(runs[0].Format.Height, -12);
  EXPECT_EQ(runs[1].Format.Height, -15);
  // The text on either side of the selection keeps one and the same format, although the middle
  // run now divides it.
  EXPECT_EQ(runs[2].Format, runs[0].Format);
}

TEST_F(RichEditTest, TypedTextJoinsTheLookBeforeItAndAPendingLookWins) {
  box->Font().SetColor(clBlack);
  box->SetText("ab");
  box->SetSelStart(1);
  box->SetSelLength(1);
  box->SelAttributes().SetColor(clBlue);
  box->SetSelStart(2);
  Type(U"c");  // after the blue b
  EXPECT_EQ(box->CharFormat(2).Color, clBlue);
  box->SetSelStart(0);
  // Nothing is selected, so the style changes no existing text. It waits at the caret for the next
  // typed character and wins over the look of the text around it.
  box->SelAttributes().SetStyle({TFontStyle::fsBold});
  EXPECT_TRUE(box->SelAttributes().Style().Contains(TFontStyle::fsBold));
  Type(U"X");
  EXPECT_EQ(box->Text(), "Xabc");
  EXPECT_TRUE(box->CharFormat(0).Style.Contains(TFontStyle::fsBold));
  EXPECT_FALSE(box->CharFormat(1).Style.Contains(TFontStyle::fsBold));
  Type(U"Y");  // the bold look goes on with the typing
  EXPECT_TRUE(box->CharFormat(1).Style.Contains(TFontStyle::fsBold));
}

TEST_F(RichEditTest, CodeKeepsTheLooksOfUnchangedTextAndDefaultTextFollowsTheFont) {
  box->SetText("one");
  box->SelectAll();
  box->SelAttributes().SetColor(clRed);
  box->Lines().Add("two");
  EXPECT_EQ(box->Text(), "one\r\ntwo");
  EXPECT_EQ(box->CharFormat(0).Color, clRed);
  // The line break takes positions 3 and 4, so position 5 is the t of "two", which has the default
  // look.
  EXPECT_EQ(box->CharFormat(5).Color, box->Font().Color());
  // Changing the default attributes changes the box's font, and text without a look of its own
  // follows. The red given to "one" was set on a selection and stays.
  box->DefAttributes().SetColor(clGreen);
  EXPECT_EQ(box->Font().Color(), clGreen);
  EXPECT_EQ(box->CharFormat(5).Color, clGreen);
  EXPECT_EQ(box->CharFormat(0).Color, clRed);
  EXPECT_THROW(box->CharFormat(9), rtl::EOutOfRange);
}

TEST_F(RichEditTest, PaintsEachRunInItsColour) {
  form->SetColor(clWhite);
  box->SetBounds(0, 0, 80, 30);
  box->SetBorderStyle(bsNone);
  box->SetColor(clWhite);
  box->Font().SetColor(clBlack);
  box->SetText("中中");
  box->SetSelStart(1);
  box->SetSelLength(1);
  box->SelAttributes().SetColor(clRed);
  Surface surface(80, 30);
  TCanvas canvas(surface);
  form->PaintTo(canvas, 0, 0);
  // The text starts 2 pixels in; each character is 12 wide.
  auto count = [&](int left, int right, auto match) {
    int n = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = left; x < right; ++x) n += match(ColorToRGB(surface.Pixel(x, y))) ? 1 : 0;
    }
    return n;
  };
  // The limits of the two tests lie well apart, so blended pixels at the edges of a character can
  // fall into neither.
  auto reddish = [](TColor c) { return GetRValue(c) > 160 && GetGValue(c) < 90 && GetBValue(c) < 90; };
  auto dark = [](TColor c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; };
  EXPECT_EQ(count(2, 14, reddish), 0);
  EXPECT_GT(count(2, 14, dark), 10);
  EXPECT_GT(count(14, 26, reddish), 10);
  EXPECT_EQ(count(14, 26, dark), 0);
}

// A line wider than the box goes on below, at a character, unless word wrap is off.
TEST_F(RichEditTest, ALongLineWrapsAtCharactersOnlyWithWordWrap) {
  form->SetColor(clWhite);
  box->SetBounds(0, 0, 40, 60);
  box->SetBorderStyle(bsNone);
  box->SetColor(clWhite);
  box->Font().SetColor(clBlack);
  // Six characters of 12 pixels need 72, far more than the box's width of 40, and there is no
  // space to break at.
  box->SetText("中中中中中中");
  // Paints afresh on each call, so the same check serves before and after word wrap is switched
  // off. Rows from 24 down lie below the first line of text, so dark pixels there mean the text
  // has wrapped.
  auto inkBelowFirstRow = [&] {
    Surface surface(40, 60);
    TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    int n = 0;
    for (int y = 24; y < 60; ++y) {
      for (int x = 0; x < 40; ++x) n += GetRValue(ColorToRGB(surface.Pixel(x, y))) < 90 ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(inkBelowFirstRow(), 10);
  box->SetWordWrap(false);
  EXPECT_EQ(inkBelowFirstRow(), 0);
}

}  // namespace
}  // namespace vcl
