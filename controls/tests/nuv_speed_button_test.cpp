/*
 * Checks the speed button from outside: by the pixels of a rendered form, by a log of clicks and
 * by what its getters report. Most tests set up one or both of the fixture's two buttons, send
 * mouse or key input through the dispatcher and render again, so a picture shows the state left by
 * the calls before it. The placement test needs no form and checks the layout arithmetic alone.
 * Pixels are compared as TColor, with blue in the high byte and red in the low one, while glyphs
 * are filled with ARGB: 0xFFFF0000 in a glyph reads back as 0x0000FF.
 */
#include "controls/nuv_speed_button.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

#include "controls/nuv_buttons.h"
#include "controls/tests/ink.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/png_image.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/graphics/surface.h"
#include "win/messages.h"

namespace controls {
namespace {

using vcl::TColor;

// A shown white form with two speed buttons side by side; a is at (10, 10), b at (100, 10), 80 x 32.
class SpeedButtonFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 300, 120);
    form->SetColor(vcl::clWhite);
    a = Add("a", 10);
    b = Add("b", 100);
    form->Show();
  }
  // The form is the button's owner and frees it, so tests hold plain pointers and do not delete
  // them. The click handler stores the button itself, so clicks shows which button fired, in what
  // order and how often.
  TNuvSpeedButton* Add(const std::string& name, int left) {
    auto* button = new TNuvSpeedButton(form.get());
    button->SetName(name);
    button->SetParent(form.get());
    button->SetBounds(left, 10, 80, 32);
    button->OnClick = [this, button](vcl::TObject*) { clicks.push_back(button); };
    return button;
  }
  vcl::Surface Render() { return vcl::RenderToSurface(*form); }

  vcl::TInputDispatcher input;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TNuvSpeedButton* a = nullptr;
  TNuvSpeedButton* b = nullptr;
  std::vector<TNuvSpeedButton*> clicks;
};

TEST_F(SpeedButtonFixture, NewButtonHasTheKitDefaults) {
  // Built without owner or parent and not through Add, which would replace the size of 60 x 32 by
  // its own 80 x 32.
  TNuvSpeedButton fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 60);
  EXPECT_EQ(fresh.Height(), 32);
  EXPECT_EQ(fresh.ButtonKind(), mbkNormal);
  EXPECT_EQ(fresh.Style(), bsModern);
  EXPECT_EQ(fresh.Color(), TColor(0xF48542));
  EXPECT_EQ(fresh.Font().Name(), "微软雅黑");
  EXPECT_EQ(fresh.Font().Color(), TColor(0x333333));
  EXPECT_EQ(fresh.SkinIndex(), -1);
  EXPECT_TRUE(fresh.TabStop());
}

TEST_F(SpeedButtonFixture, FillBorderAndTextFollowTheKindAndState) {
  struct Case {
    TModalButtonKind kind;
    bool hovered;
    bool enabled;
    TColor fill, border, text;
  };
  // The normal kind looks the same with and without the mouse, the other kinds change at least
  // their fill under it, and the two disabled rows share one set of colours although their kinds
  // differ.
  const Case cases[] = {
      {mbkNormal, false, true, 0xDB7435, 0xDB7435, 0xFFFFFF}, {mbkNormal, true, true, 0xDB7435, 0xDB7435, 0xFFFFFF},
      {mbkCancel, false, true, 0xFFFFFF, 0xF48542, 0xF48542}, {mbkCancel, true, true, 0xFFF4EA, 0xF48542, 0xF48542},
      {mbkClose, false, true, 0xFFFFFF, 0xD9D9D9, 0x333333},  {mbkClose, true, true, 0xF9F6F4, 0xD8D3D1, 0x333333},
      {mbkNext, false, true, 0xFFFFFF, 0x086BFF, 0x086BFF},   {mbkNext, true, true, 0xE6F0FF, 0x086BFF, 0x086BFF},
      {mbkCancel, false, false, 0xF5F2F0, 0xE8E4E3, 0x999999}, {mbkNormal, false, false, 0xF5F2F0, 0xE8E4E3, 0x999999},
  };
  for (const Case& c : cases) {
    a->SetButtonKind(c.kind);
    a->SetCaption("WWWW");
    a->SetEnabled(c.enabled);
    // (15, 15) lies on a and (250, 100) on neither button. The mouse is moved in each case because
    // the hover of the case before would otherwise still be there.
    input.MouseMove(*form, c.hovered ? 15 : 250, c.hovered ? 15 : 100);
    vcl::Surface s = Render();
    // Eight pixels in and halfway down is past the border rings and left of the area searched for
    // the caption, so only the fill can be there.
    EXPECT_EQ(s.Pixel(10 + 8, 10 + 16), c.fill) << c.kind << c.hovered << c.enabled;
    // Enabled: glow ring outside, border ring inside it; disabled: the rectangle's own outline.
    EXPECT_EQ(s.Pixel(10 + (c.enabled ? 1 : 0), 10 + 16), c.border) << c.kind << c.hovered << c.enabled;
    EXPECT_TRUE(HasInk(s, {30, 14, 70, 38}, c.text, 8)) << c.kind << c.hovered << c.enabled;
  }
  // The colour properties do not change the drawing.
  a->SetEnabled(true);
  // The loop ends with a disabled button, so an enabled normal one away from the mouse is set up
  // again before the picture to compare with is taken.
  a->SetButtonKind(mbkNormal);
  input.MouseMove(*form, 250, 100);
  vcl::Surface before = Render();
  a->SetColor(vcl::clRed);
  a->SetHotTrackColor(vcl::clRed);
  a->SetColorStyle(lcsGold);
  EXPECT_EQ(Render().Pixel(18, 26), before.Pixel(18, 26));
}

// The face, outlined in the border colour, covers the whole button; the frame stands on the rectangle one
// pixel in from the right and bottom, so its rounded corners are white (or a light blend) while the last
// column and row keep the outline's border colour.
TEST_F(SpeedButtonFixture, TheFaceCoversTheWholeButtonAndTheFrameRoundsItsCorners) {
  // Light means that each of the three channels is at least 0xE0. White passes, while the normal
  // kind's border 0xDB7435 fails on all three, so a square corner on an enabled button would be
  // noticed.
  const auto light = [](TColor c) {
    return (c & 0xFF) >= 0xE0 && ((c >> 8) & 0xFF) >= 0xE0 && ((c >> 16) & 0xFF) >= 0xE0;
  };
  const struct {
    TModalButtonKind kind;
    bool enabled;
    TColor border;
  } states[] = {{mbkNormal, true, 0xDB7435},
                {mbkNormal, false, 0xE8E4E3},
                {mbkCancel, true, 0xF48542},
                {mbkCancel, false, 0xE8E4E3}};
  for (const auto& state : states) {
    a->SetButtonKind(state.kind);
    a->SetEnabled(state.enabled);
    const vcl::Surface s = Render();
    // The button covers x 10 to 89 and y 10 to 41, and the frame ends one pixel earlier, at 88 and
    // 40. Each row gives a corner of the frame and the steps that lead inwards from it: from (88,
    // 10) with -1 and 1 the neighbours tested are (87, 10), (88, 11) and (87, 11).
    for (auto [x0, y0, dx, dy] : {std::array{10, 10, 1, 1}, {88, 10, -1, 1}, {10, 40, 1, -1}, {88, 40, -1, -1}}) {
      EXPECT_EQ(s.Pixel(x0, y0), TColor(0xFFFFFF)) << state.kind << state.enabled << " at " << x0 << "," << y0;
      for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
        const TColor c = s.Pixel(x0 + dx * x, y0 + dy * y);
        EXPECT_TRUE(light(c)) << state.kind << state.enabled << " at " << x0 + dx * x << "," << y0 + dy * y
                              << ": " << std::hex << c;
      }
    }
    // Column 89 is 10 + 80 - 1 and row 41 is 10 + 32 - 1. They are checked along their whole
    // length, the corner at (89, 41) included, as the frame's rounding does not reach them.
    for (int y = 10; y < 42; ++y) EXPECT_EQ(s.Pixel(89, y), state.border) << state.kind << state.enabled << " y " << y;
    for (int x = 10; x < 90; ++x) EXPECT_EQ(s.Pixel(x, 41), state.border) << state.kind << state.enabled << " x " << x;
    // The frame is still there, at the left edge halfway down.
    EXPECT_NE(s.Pixel(10 + 1, 10 + 16), TColor(0xFFFFFF)) << state.kind << state.enabled;
  }
}

TEST_F(SpeedButtonFixture, PrimaryKindsLookExactlyLikeNormal) {
  a->SetCaption("OK");
  b->SetCaption("OK");
  a->SetButtonKind(mbkNormal);
  form->SetFocus();  // neither has the focus, whose mark would tell them apart
  // Button a stays normal as the pattern; only b changes its kind. The buttons are 90 pixels
  // apart, so column x of one is compared with column x of the other.
  for (TModalButtonKind kind : {mbGray, mbkOK, mbkSearch}) {
    b->SetButtonKind(kind);
    vcl::Surface s = Render();
    for (int y = 10; y < 42; ++y) {
      // ASSERT ends the test at the first differing pixel; with EXPECT one wrong colour could
      // report up to 80 * 32 = 2560 failures.
      for (int x = 0; x < 80; ++x) ASSERT_EQ(s.Pixel(10 + x, y), s.Pixel(100 + x, y)) << kind << " " << x << "," << y;
    }
  }
}

TEST(SpeedButtonPlacementTest, GlyphAndTextPerLayoutAndAlignment) {
  // Button 100 x 40, text 30 x 16, glyph cell 16 x 16, pressed (shift 1).
  const TButtonMetrics m{{100, 40}, {30, 16}, {16, 16}, 1};
  struct Case {
    TNuvSpeedButtonLayout layout;
    vcl::TAlignment alignment;
    TButtonPlacement at;  // glyph, text
  };
  // All positions include a margin of 4 and the shift of 1. Glyph left, right-justified: the pair
  // is 16 + 30 = 46 wide, so it starts at 100 - 4 - 46 + 1 = 51 and the text follows at 67; both
  // stand at (40 - 16) / 2 + 1 = 13. With the glyph above or below, each part is aligned by its
  // own width: centred, the glyph is at (100 - 16) / 2 + 1 = 43 and the text at (100 - 30) / 2 + 1
  // = 36.
  const Case cases[] = {
      {blGlyphLeft, vcl::taLeftJustify, {{5, 13}, {21, 13}}},
      {blGlyphLeft, vcl::taRightJustify, {{51, 13}, {67, 13}}},
      {blGlyphLeft, vcl::taCenter, {{28, 13}, {44, 13}}},
      {blGlyphRight, vcl::taLeftJustify, {{35, 13}, {5, 13}}},
      {blGlyphRight, vcl::taRightJustify, {{81, 13}, {51, 13}}},
      {blGlyphRight, vcl::taCenter, {{58, 13}, {28, 13}}},
      {blGlyphTop, vcl::taLeftJustify, {{5, 5}, {5, 21}}},
      {blGlyphTop, vcl::taRightJustify, {{81, 5}, {67, 21}}},
      {blGlyphTop, vcl::taCenter, {{43, 5}, {36, 21}}},
      {blGlyphBottom, vcl::taLeftJustify, {{5, 21}, {5, 5}}},
      {blGlyphBottom, vcl::taRightJustify, {{81, 21}, {67, 5}}},
      {blGlyphBottom, vcl::taCenter, {{43, 21}, {36, 5}}},
  };
  for (const Case& c : cases) {
    TButtonPlacement at = PlaceGlyphAndText(c.layout, c.alignment, m);
    EXPECT_EQ(at.glyph, c.at.glyph) << int(c.layout) << " " << int(c.alignment);
    EXPECT_EQ(at.text, c.at.text) << int(c.layout) << " " << int(c.alignment);
  }
  // The blank that keeps glyph and caption apart is part of the text: in front when the glyph is
  // at the left, behind when it is on top. An empty caption gets none, nor does any caption when
  // the second argument is false.
  EXPECT_EQ(ButtonText("Go", true, blGlyphLeft), " Go");
  EXPECT_EQ(ButtonText("Go", true, blGlyphTop), "Go ");
  EXPECT_EQ(ButtonText("", true, blGlyphRight), "");
  EXPECT_EQ(ButtonText("Go", false, blGlyphLeft), "Go");
}

TEST_F(SpeedButtonFixture, GlyphCellFollowsTheStateAndSitsWhereThePlacementSays) {
  // Two 16 x 16 cells: red (up), green (disabled).
  vcl::Surface strip(32, 16);
  strip.FillArgb({0, 0, 16, 16}, 0xFFFF0000);
  strip.FillArgb({16, 0, 32, 16}, 0xFF00FF00);
  // The number of cells comes from the strip's shape: 32 x 16 gives two, and the empty surface set
  // at the end gives none.
  a->SetGlyph(strip);
  EXPECT_EQ(a->NumGlyphs(), 2);
  a->SetAlignment(vcl::taLeftJustify);
  a->SetStyle(bsNormal);
  // No caption: glyph at x = 4, y = (32 - 16) div 2 = 8.
  vcl::Surface s = Render();
  EXPECT_EQ(s.Pixel(10 + 4, 10 + 8), TColor(0x0000FF));
  // The last pixel of the cell, at 4 + 15 and 8 + 15. The next check is one column past the cell,
  // where the second cell would show if the whole strip were drawn.
  EXPECT_EQ(s.Pixel(10 + 19, 10 + 23), TColor(0x0000FF));
  EXPECT_NE(s.Pixel(10 + 20, 10 + 8), TColor(0x0000FF));
  a->SetEnabled(false);
  EXPECT_EQ(Render().Pixel(10 + 4, 10 + 8), TColor(0x00FF00));
  a->SetGlyph(vcl::Surface());
  EXPECT_EQ(a->NumGlyphs(), 0);
}

TEST_F(SpeedButtonFixture, GroupButtonsToggleAndAllowAllUpLetsTheDownOneGoUp) {
  input.Click(*form, 20, 20);
  EXPECT_FALSE(a->Down());  // without a group the button comes up again
  EXPECT_EQ(clicks.size(), 1u);

  // With a shared group index a click leaves the button down, and putting b down lifts a. Without
  // the index, as above, a click leaves no state behind.
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  input.Click(*form, 20, 20);
  EXPECT_TRUE(a->Down());
  input.Click(*form, 110, 20);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  input.Click(*form, 110, 20);
  EXPECT_TRUE(b->Down());  // AllowAllUp off: stays down
  // The same click on the same down button now lifts it, so the group may end with no button down.
  b->SetAllowAllUp(true);
  input.Click(*form, 110, 20);
  EXPECT_FALSE(b->Down());
}

TEST_F(SpeedButtonFixture, OtherWidthsTurnTheSizeToCustom) {
  a->SetButtonSize(bsMedium);
  EXPECT_EQ(a->Width(), 88);
  // Choosing a named size sets the width, and a width set by hand changes the size back to custom.
  a->SetWidth(100);
  EXPECT_EQ(a->ButtonSize(), bsCustom);
  a->SetButtonSize(bsLarge);
  EXPECT_EQ(a->Width(), 144);
  // A width of 60 is an exception: unlike 100 above it leaves the size as it was, so a button 60
  // wide can still report bsLarge. The width cannot be worked out from ButtonSize.
  a->SetWidth(60);
  EXPECT_EQ(a->ButtonSize(), bsLarge);
  a->SetButtonSize(bsSmall);
  EXPECT_EQ(a->Width(), 60);
}

TEST_F(SpeedButtonFixture, FocusedButtonLooksHoveredAndFiredMouseEnter) {
  a->SetButtonKind(mbkCancel);
  // The focus starts on b, and the handlers are attached only afterwards, so the counts cover just
  // the two moves of the focus below. The mouse is not moved at all; the hover comes from the
  // focus alone.
  b->SetFocus();
  int enters = 0, exits = 0;
  a->OnMouseEnter = [&](vcl::TObject*) { ++enters; };
  a->OnMouseExit = [&](vcl::TObject*) { ++exits; };
  a->SetFocus();
  EXPECT_TRUE(a->Hovered());
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(Render().Pixel(18, 26), TColor(0xFFF4EA));
  b->SetFocus();
  EXPECT_FALSE(a->Hovered());
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(Render().Pixel(18, 26), TColor(0xFFFFFF));
}

// The focus looks as the mouse over the button does, and adds the dotted mark three pixels in, so that a
// person sees where Enter goes; the mark goes with the focus.
TEST_F(SpeedButtonFixture, FocusedButtonAddsTheFocusMarkToTheHoveredLook) {
  const vcl::TRect mark{10 + 3, 10 + 3, 10 + 80 - 3, 10 + 32 - 3};
  // The pixels of a that differ between two pictures: on the mark's edge, and elsewhere.
  const auto differences = [&](const vcl::Surface& one, const vcl::Surface& other) {
    std::pair<int, int> counts{0, 0};
    for (int y = a->Top(); y < a->Top() + a->Height(); ++y) {
      for (int x = a->Left(); x < a->Left() + a->Width(); ++x) {
        if (one.Pixel(x, y) == other.Pixel(x, y)) continue;
        // Both tests are needed: a pixel above the mark can share its left column and so pass the
        // edge test without belonging to the mark.
        const bool inside = x >= mark.Left && x < mark.Right && y >= mark.Top && y < mark.Bottom;
        const bool edge = x == mark.Left || x == mark.Right - 1 || y == mark.Top || y == mark.Bottom - 1;
        // The conditional picks one of the two counters as an lvalue, so the increment acts on
        // that counter itself.
        ++(inside && edge ? counts.first : counts.second);
      }
    }
    return counts;
  };
  // An edit takes the focus away from a without being a button, so a can be drawn hovered but
  // unfocused.
  auto* elsewhereFocus = new vcl::TEdit(form.get());
  elsewhereFocus->SetParent(form.get());
  elsewhereFocus->SetBounds(10, 60, 100, 24);
  for (TModalButtonKind kind : {mbkNormal, mbkCancel}) {
    SCOPED_TRACE(kind);
    a->SetButtonKind(kind);
    elsewhereFocus->SetFocus();
    a->Perform(vcl::CM_MOUSEENTER, 0, 0);
    const vcl::Surface hovered = Render();
    // The hover sent by message is taken back before the focus comes, so the look compared next is
    // due to the focus alone.
    a->Perform(vcl::CM_MOUSELEAVE, 0, 0);
    a->SetFocus();
    const auto [onMark, elsewhere] = differences(Render(), hovered);
    // The mark is 74 x 26, so its edge has 2 * 74 + 2 * 26 - 4 = 196 pixels and about 98 of them
    // are dots; 80 leaves some slack.
    EXPECT_GT(onMark, 80);  // every other pixel of the frame's edge
    EXPECT_EQ(elsewhere, 0);
    elsewhereFocus->SetFocus();
    a->Perform(vcl::CM_MOUSEENTER, 0, 0);
    // Hovered again after the focus has left, the button must match the first picture exactly,
    // with no dot of the mark left over.
    EXPECT_EQ(differences(Render(), hovered), (std::pair{0, 0}));
    a->Perform(vcl::CM_MOUSELEAVE, 0, 0);
  }
}

TEST_F(SpeedButtonFixture, ClickOpensThePopupMenuAtTheBottomLeftCornerAndShowsTheArrow) {
  auto* menu = new vcl::TPopupMenu(form.get());
  vcl::TPngImage arrow(6, 4);
  arrow.Image().FillArgb(arrow.Image().BoundsRect(), 0xFFFF0000);
  a->GlyphArrow().SetGraphic(&arrow);
  // The arrow picture is already set here, yet nothing is drawn at its place until the button has
  // a menu.
  EXPECT_NE(Render().Pixel(10 + 80 - 6 - 5, 10 + 14), TColor(0x0000FF));
  a->SetPopupMenu(menu);
  // Arrow at (W - 6 - 5, (H - 4) div 2) = (69, 14).
  vcl::Surface s = Render();
  EXPECT_EQ(s.Pixel(10 + 69, 10 + 14), TColor(0x0000FF));
  EXPECT_EQ(s.Pixel(10 + 74, 10 + 17), TColor(0x0000FF));

  input.Click(*form, 20, 20);
  EXPECT_EQ(menu->PopupCount(), 1);
  // (0, 32) is the button's lower left corner in its own coordinates, as it is 32 high; the menu
  // takes screen coordinates. Opening it does not replace the click event, which still fires once.
  EXPECT_EQ(menu->PopupPoint(), a->ClientToScreen({0, 32}));
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(a->Focused());
  menu->CloseMenu();
}

TEST_F(SpeedButtonFixture, PressedButtonShiftsItsContentByOnePixelUnlessEncarta) {
  vcl::Surface strip(16, 16);
  strip.FillArgb(strip.BoundsRect(), 0xFFFF0000);
  a->SetGlyph(strip);
  a->SetAlignment(vcl::taLeftJustify);
  a->SetStyle(bsNormal);
  // Up: glyph from (4, 8); down: from (5, 9).
  a->SetGroupIndex(1);
  // Being down in a group lasts without a held mouse button, so the pressed look can be rendered
  // at leisure.
  a->SetDown(true);
  vcl::Surface down = Render();
  EXPECT_EQ(down.Pixel(10 + 5, 10 + 9), TColor(0x0000FF));
  EXPECT_NE(down.Pixel(10 + 4, 10 + 8), TColor(0x0000FF));
  // The button is still down here; only the style changes, and the glyph goes back to (4, 8).
  a->SetStyle(bsEncarta);
  EXPECT_EQ(Render().Pixel(10 + 4, 10 + 8), TColor(0x0000FF));
}

TEST_F(SpeedButtonFixture, EnterAndSpaceClickTheFocusedButton) {
  a->SetFocus();
  input.Key(*form, win::VK_RETURN);
  input.Key(*form, win::VK_SPACE);
  EXPECT_EQ(clicks.size(), 2u);
  // Neither key leaves the button down, so the second one finds it up again.
  EXPECT_FALSE(a->Down());
}

// a is the default button and b the cancel one; the focus in an edit, on a or on b.
TEST_F(SpeedButtonFixture, EnterPressesTheDefaultButtonAndEscTheCancelOneOnce) {
  auto* edit = new vcl::TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 60, 100, 24);
  a->SetDefault(true);
  b->SetCancel(true);
  struct Case {
    vcl::TWinControl* focused;
    uint16_t key;
    std::vector<TNuvSpeedButton*> pressed;
  };
  const Case cases[] = {
      {edit, win::VK_RETURN, {a}}, {edit, win::VK_ESCAPE, {b}},
      {b, win::VK_RETURN, {b}},  // a focused button takes Enter itself, and only it
      {a, win::VK_ESCAPE, {b}},
  };
  for (const Case& c : cases) {
    c.focused->SetFocus();
    clicks.clear();
    input.Key(*form, c.key);
    // The whole list is compared, so a second button that also reacts, or the right one firing
    // twice, fails the case.
    EXPECT_EQ(clicks, c.pressed) << c.focused->Name() << " " << c.key;
  }
  clicks.clear();
  // With the focus in the edit, Enter can reach a only as the default button, not as the focused
  // one.
  edit->SetFocus();
  input.Key(*form, win::VK_RETURN, {vcl::ssShift});
  a->SetEnabled(false);
  input.Key(*form, win::VK_RETURN);
  EXPECT_TRUE(clicks.empty());  // not with a shift key, nor while disabled
}

TEST_F(SpeedButtonFixture, AcceleratorOnlyWhileEnabledVisibleAndShowing) {
  auto* panel = new vcl::TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 60, 300, 50);
  // Inside the panel b can stay visible itself while its parent is hidden, which is the case
  // tested at the end.
  b->SetParent(panel);
  a->SetCaption("&Save");
  b->SetCaption("&Load");
  // Clears the log first, so the result counts the clicks of this one key press.
  auto press = [&](char key) {
    clicks.clear();
    input.Key(*form, static_cast<uint16_t>(key), {vcl::ssAlt});
    return clicks.size();
  };
  EXPECT_EQ(press('S'), 1u);
  EXPECT_FALSE(a->Down());  // the previous state comes back
  EXPECT_EQ(press('S'), 1u);
  a->SetEnabled(false);
  EXPECT_EQ(press('S'), 0u);
  a->SetEnabled(true);
  a->Hide();
  EXPECT_EQ(press('S'), 0u);

  EXPECT_EQ(press('L'), 1u);
  panel->Hide();
  EXPECT_EQ(press('L'), 0u);
  EXPECT_EQ(press('X'), 0u);
}

TEST_F(SpeedButtonFixture, SkinFillsStoredColoursAndADisabledButtonSwitchesSkin) {
  // Choosing a skin also moves the style from the default bsModern to bsNormal.
  a->SetSkinIndex(2);
  EXPECT_EQ(a->Style(), bsNormal);
  a->SetEnabled(false);
  // Skin 2 becomes 6 while the button is disabled, and enabling it brings 2 back, so SkinIndex
  // does not always return the value that was set.
  EXPECT_EQ(a->SkinIndex(), 6);
  a->SetEnabled(true);
  EXPECT_EQ(a->SkinIndex(), 2);
  // A stored colour set by hand no longer matches the skin, so the index falls back to -1, its
  // value in a new button.
  a->SetLightColor(vcl::clRed);
  EXPECT_EQ(a->SkinIndex(), -1);
}

}  // namespace
}  // namespace controls
