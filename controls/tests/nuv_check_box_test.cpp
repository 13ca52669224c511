/*
 * Tests the check box and radio button by putting them on a shown form, driving them with
 * simulated mouse and key input, and reading single pixels of the painted form. The fixture clears
 * the controls' pictures, so marks are drawn by code unless a test loads its own five-cell strip,
 * whose colours tell which state was painted. State is changed first and the picture taken
 * afterwards, since a picture holds one moment only. Two tests do without the fixture: one checks
 * the choice of cell alone, the other builds its form from layout text.
 */
#include "controls/nuv_check_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/nuv_radio_button.h"
#include "controls/tests/ink.h"
#include "controls/tests/kit_layout.h"
#include "rtl/hex.h"
#include "vcl/kernel/application.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/png_image.h"
#include "vcl/graphics/surface.h"
#include "win/messages.h"
#include "win/system_info.h"

namespace controls {
namespace {

using vcl::TColor;

// Five 18x18 cells, each of one opaque colour, made here.
constexpr TColor kCellColors[5] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};

// Column x belongs to cell x / 18, so 0..17 is cell 0 and 72..89 is cell 4. The colour of one
// painted pixel therefore names the cell that was used.
void PutCellStrip(vcl::TPicture& picture) {
  vcl::TPngImage strip(90, 18);
  for (int x = 0; x < 90; ++x) {
    TColor c = kCellColors[x / 18];
    // TColor keeps red in its low byte while ARGB has red in bits 16 to 23, so the channels change
    // places: 0x0000FF becomes 0xFFFF0000. The top byte 0xFF makes the pixel opaque.
    uint32_t argb = 0xFF000000u | (vcl::GetRValue(c) << 16) | (vcl::GetGValue(c) << 8) | vcl::GetBValue(c);
    for (int y = 0; y < 18; ++y) strip.SetArgb(x, y, argb);
  }
  picture.SetGraphic(&strip);
}

// A shown white form with a panel holding a check box and a radio button, and an edit-like box to take the
// focus after them.
class NuvMarkFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 300, 160);
    form->SetColor(vcl::clWhite);
    panel = vcl::Create<vcl::TPanel>(form.get());
    panel->SetParent(form.get());
    // The panel lies at the form's origin, so the Left and Top of the controls on it are form
    // coordinates as well. At() and pixel sums such as 10 + 12 depend on this.
    panel->SetBounds(0, 0, 300, 100);
    panel->SetColor(vcl::clWhite);
    check = new TNuvCheckBox(form.get());
    check->SetParent(panel);
    check->SetBounds(10, 10, 150, 24);
    check->SetCaption("Tick");
    radio = new TNuvRadioButton(form.get());
    radio->SetParent(panel);
    radio->SetBounds(10, 50, 150, 24);
    radio->SetCaption("Pick");
    after = new TNuvCheckBox(form.get());
    after->SetParent(form.get());
    after->SetBounds(10, 120, 150, 24);
    check->OnClick = [this](vcl::TObject*) { ++clicks; };
    // These tests show the drawn mark or pictures of their own; the default strips are tested apart.
    for (vcl::TPicture* picture : {&check->Glyph(), &check->CheckedGlyph(), &radio->Glyph(), &radio->CheckedGlyph(),
                                   &after->Glyph(), &after->CheckedGlyph()})
      picture->SetGraphic(nullptr);
    form->Show();
    after->SetFocus();
  }

  vcl::Surface Picture() {
    vcl::Surface surface(300, 160);
    vcl::TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    return surface;
  }
  static vcl::TRect At(const vcl::TControl& c, vcl::TRect r) { return r.Offset(c.Left(), c.Top()); }

  // The controls are created with this form as their owner and go with it, so the raw pointers
  // below must not be deleted, nor used after the form.
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  vcl::TPanel* panel = nullptr;
  TNuvCheckBox* check = nullptr;
  TNuvRadioButton* radio = nullptr;
  TNuvCheckBox* after = nullptr;
  int clicks = 0;
};

TEST(GlyphCellTest, LaterRulesWin) {
  struct Case {
    bool focused, hovered, held, enabled;
    int cell;
  };
  // The rules run focused, hovered, held, disabled, and a later one overrides those before it: the
  // row with the first three true and enabled false still gives cell 4.
  const Case cases[] = {
      {false, false, false, true, 0}, {true, false, false, true, 1}, {true, true, false, true, 2},
      {false, true, true, true, 3},   {true, true, true, false, 4},  {false, false, false, false, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(GlyphCellFor(c.focused, c.hovered, c.held, c.enabled), c.cell);
}

TEST_F(NuvMarkFixture, NewControlsAndThumbWidthFallback) {
  EXPECT_EQ(check->ThumbWidth(), std::max(win::GetSystemMetrics(win::SM_CXVSCROLL) - 4, 18));
  EXPECT_EQ(check->IconSpace(), 8);
  EXPECT_EQ(check->Alignment(), vcl::taLeftJustify);
  EXPECT_EQ(check->HookColor(), vcl::clNavy);
  EXPECT_EQ(radio->CheckPointColor(), vcl::clNavy);
  EXPECT_TRUE(radio->TabOnEnter());
  EXPECT_EQ(check->Font().Name(), "微软雅黑");
  // A new control has a floor of 18, but setting 1 falls back to the scroll bar width less 4 with
  // no floor: a 17-pixel scroll bar would give 18 at first and 13 here. The value 20 is kept as it
  // is.
  check->SetThumbWidth(1);
  EXPECT_EQ(check->ThumbWidth(), win::GetSystemMetrics(win::SM_CXVSCROLL) - 4);
  check->SetThumbWidth(20);
  EXPECT_EQ(check->ThumbWidth(), 20);
}

// Without pictures: the box outlined and filled in the mouse-out pair, the tick in HookColor inside it;
// the radio button's circle with its point in CheckPointColor.
TEST_F(NuvMarkFixture, DrawnBoxTickAndRadioPointWithoutPictures) {
  check->SetHookColor(vcl::clRed);
  radio->SetCheckPointColor(vcl::clLime);
  // The square is 18 wide at the left, centred in the 24-pixel height: rows 3..20.
  const vcl::TRect tickArea{3, 6, 15, 18};
  vcl::Surface before = Picture();
  // (10, 22) is column 0 of the square at half the control's height, on the outline. The next
  // point, (19, 14), is one row below the top outline and shows the fill.
  EXPECT_EQ(before.Pixel(10 + 0, 10 + 12), vcl::clNavy);
  EXPECT_EQ(before.Pixel(10 + 9, 10 + 4), vcl::clWhite);
  EXPECT_FALSE(HasInk(before, At(*check, tickArea), vcl::clRed));
  EXPECT_FALSE(HasInk(before, At(*radio, tickArea), vcl::clLime));
  EXPECT_TRUE(HasInk(before, At(*check, {20, 0, 150, 24}), 3355443, 40));  // the caption in the kit's colour

  check->SetChecked(true);
  radio->SetChecked(true);
  vcl::Surface after = Picture();
  EXPECT_TRUE(HasInk(after, At(*check, tickArea), vcl::clRed, 0));
  EXPECT_EQ(after.Pixel(10 + 9, 50 + 12), vcl::clLime);
  EXPECT_EQ(after.Pixel(10 + 9, 50 + 4), vcl::clWhite);  // between the circle and the point
  EXPECT_TRUE(HasInk(after, At(*radio, {0, 3, 18, 21}), vcl::clNavy, 0));

  check->SetHookStyle(HS_Rectangle);
  EXPECT_EQ(Picture().Pixel(10 + 9, 10 + 12), vcl::clRed);
}

TEST_F(NuvMarkFixture, PictureCellFollowsTheStateAndADisabledPanelShowsCellFour) {
  PutCellStrip(check->Glyph());
  check->SetDisabledColor(vcl::clFuchsia);
  const int cx = 10 + 9, cy = 10 + 12;
  EXPECT_EQ(Picture().Pixel(cx, cy), kCellColors[0]);
  check->SetFocus();
  EXPECT_EQ(check->GlyphCell(), 2);  // the focus makes it hovered too, and hovered wins
  EXPECT_EQ(Picture().Pixel(cx, cy), kCellColors[2]);
  after->SetFocus();

  // Only the parent is disabled; the check box's own Enabled stays true, yet it must take cell 4
  // and draw its caption in DisabledColor. So its look has to depend on the parent's state too.
  panel->SetEnabled(false);
  EXPECT_TRUE(check->Enabled());
  EXPECT_EQ(check->GlyphCell(), 4);
  vcl::Surface disabled = Picture();
  EXPECT_EQ(disabled.Pixel(cx, cy), kCellColors[4]);
  EXPECT_TRUE(HasInk(disabled, At(*check, {20, 0, 150, 24}), vcl::clFuchsia));

  // Ticked without a ticked picture: the drawn box.
  panel->SetEnabled(true);
  // The strip was put in Glyph alone and SetUp emptied CheckedGlyph, so a ticked box must not
  // borrow the unticked picture. Navy at the left edge is the drawn outline; a borrowed cell 0
  // would show 0x0000FF.
  check->SetChecked(true);
  EXPECT_EQ(Picture().Pixel(10, cy), vcl::clNavy);
}

TEST_F(NuvMarkFixture, TransparentShowsWhatLiesUnderIt) {
  panel->SetColor(vcl::clRed);
  check->SetColor(vcl::clWhite);
  EXPECT_EQ(Picture().Pixel(10 + 140, 10 + 2), vcl::clWhite);
  check->SetTransparent(true);
  EXPECT_EQ(Picture().Pixel(10 + 140, 10 + 2), vcl::clRed);
}

TEST_F(NuvMarkFixture, EnterMovesTheFocusWithoutTicking) {
  check->SetFocus();
  vcl::InputDispatcher().Key(*form, win::VK_RETURN);
  // Waiting messages are handled before the focus is looked at, because a move by Enter may still
  // be queued when Key returns. Where the radio button is to stay, this also rules out a late
  // move.
  vcl::Application->ProcessMessages();
  EXPECT_FALSE(check->Checked());
  EXPECT_FALSE(check->Focused());
  // The radio button moves on only with TabOnEnter.
  radio->SetTabOnEnter(false);
  radio->SetFocus();
  vcl::InputDispatcher().Key(*form, win::VK_RETURN);
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(radio->Focused());
  radio->SetTabOnEnter(true);
  vcl::InputDispatcher().Key(*form, win::VK_RETURN);
  vcl::Application->ProcessMessages();
  EXPECT_FALSE(radio->Focused());
}

TEST_F(NuvMarkFixture, DoubleClickTogglesTwiceAndSpaceOncePerPress) {
  vcl::InputDispatcher().DblClick(*form, 10 + 5, 10 + 12);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(check->Checked());

  check->SetFocus();
  clicks = 0;
  vcl::InputDispatcher().KeyDown(*form, win::VK_SPACE);
  EXPECT_TRUE(check->Checked());  // on the key going down
  EXPECT_TRUE(check->Held());
  // A second key-down without a key-up must change nothing while Held is true. Were it taken as a
  // new press, the tick would go again and clicks would reach 2.
  vcl::InputDispatcher().KeyDown(*form, win::VK_SPACE);  // key repeat
  vcl::InputDispatcher().KeyUp(*form, win::VK_SPACE);
  EXPECT_TRUE(check->Checked());
  EXPECT_FALSE(check->Held());
  EXPECT_EQ(clicks, 1);
  // The mouse still clicks after a Space press.
  vcl::InputDispatcher().ClickControl(*check);
  EXPECT_FALSE(check->Checked());

  radio->SetFocus();
  vcl::InputDispatcher().KeyDown(*form, win::VK_SPACE);
  EXPECT_TRUE(radio->Checked());
  vcl::InputDispatcher().KeyUp(*form, win::VK_SPACE);
}

TEST_F(NuvMarkFixture, DisabledCheckBoxTakesNoInputAndGivesUpTheFocus) {
  check->SetFocus();
  check->SetEnabled(false);
  EXPECT_FALSE(check->Focused());
  // The click aims at (15, 22), on the mark itself, so the unchanged tick and count come from the
  // disabling and not from a miss.
  vcl::InputDispatcher().Click(*form, 10 + 5, 10 + 12);
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(clicks, 0);
}

TEST_F(NuvMarkFixture, HoverFollowsThePointerWithEvents) {
  int entered = 0, left = 0;
  check->OnMouseEnter = [&](vcl::TObject*) { ++entered; };
  check->OnMouseLeave = [&](vcl::TObject*) { ++left; };
  // The pointer first goes to bare form below the panel, so the next move is a true entry and the
  // counts must come out as exactly one enter and one leave.
  vcl::InputDispatcher().MouseMove(*form, 250, 150);
  vcl::InputDispatcher().MouseMove(*form, 20, 20);
  EXPECT_TRUE(check->Hovered());
  EXPECT_EQ(Picture().Pixel(10, 10 + 12), vcl::clGreen);  // the mouse-in border
  vcl::InputDispatcher().MouseMove(*form, 250, 150);
  EXPECT_FALSE(check->Hovered());
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

TEST(NuvMarkLayoutTest, PropertiesAndAPictureThatDoesNotDecode) {
  std::unique_ptr<vcl::TPicture, vcl::Freer> good(vcl::Create<vcl::TPicture>());
  PutCellStrip(*good);
  const std::string layout = R"(object MarkForm: TForm
  ClientWidth = 200
  ClientHeight = 80
  Color = clWhite
  object chkBad: TNuvCheckBox
    Left = 8
    Top = 8
    Width = 150
    Height = 24
    Caption = 'Bad'
    Glyph.Data = {0B54506E67496D616765DEADBEEF}
    HookStyle = HS_Rectangle
    MouseOutBorderColor = clRed
    ExtraTag = 'tag'
  end
  object rdoGood: TNuvRadioButton
    Left = 8
    Top = 40
    Width = 150
    Height = 24
    Caption = 'Good'
    Glyph.Data = {)" + rtl::HexUpper(good->WriteData()) + R"(}
    TabOnEnter = False
  end
end
)";
  auto form = KitFormFromLayout(layout, "MarkForm.lay");
  auto* bad = dynamic_cast<TNuvCheckBox*>(form->FindComponent("chkBad"));
  auto* good2 = dynamic_cast<TNuvRadioButton*>(form->FindComponent("rdoGood"));
  ASSERT_NE(bad, nullptr);
  ASSERT_NE(good2, nullptr);
  // Data that gives no picture leaves Graphic null and does not stop the load: HookStyle,
  // MouseOutBorderColor and ExtraTag come after Glyph.Data in the layout and still arrive.
  EXPECT_EQ(bad->Glyph().Graphic(), nullptr);
  EXPECT_EQ(bad->HookStyle(), HS_Rectangle);
  EXPECT_EQ(bad->ExtraTag(), "tag");
  EXPECT_FALSE(good2->TabOnEnter());
  EXPECT_EQ(good2->Glyph().Width(), 90);

  vcl::Surface picture = vcl::RenderToSurface(*form);
  picture.SavePng(M7_BIN_DIR "/kit_nuv_check_box.png");
  EXPECT_EQ(picture.Pixel(8, 8 + 12), vcl::clRed);  // the drawn box
  EXPECT_EQ(picture.Pixel(8 + 9, 40 + 12), kCellColors[0]);
}

}  // namespace
}  // namespace controls
