/*
 * Docks clients into a TBrelPanel and checks where they land, what is painted around them, how the
 * panel sizes itself and which messages repaint it. Positions are compared as rectangles, while
 * captions and glyphs are checked by painting the whole form into a 200 x 120 surface and reading
 * its pixels. The panel sits at the form's origin unless its alignment moves it, so form and panel
 * coordinates mostly agree. The layout, caption and auto-size tables call SetUp again for each
 * row, which replaces the form and everything it owns, so rows do not influence one another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "controls/brel_panel.h"
#include "controls/brel_panel_dock_manager.h"
#include "controls/tests/ink.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/custom_control.h"
#include "vcl/controls/docking.h"
#include "vcl/controls/form.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/surface.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace controls {
namespace {

using vcl::TRect;

// A 200 x 120 form with a dock-site panel (120 x 80 at the top-left) and red clients to dock.
class BrelPanelDockFixture : public ::testing::Test {
protected:
  // Can be called repeatedly within one test: resetting the pointer frees the previous form, and
  // panel is then pointed at the new one. Pointers to clients from before the call must not be
  // used afterwards.
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 200, 120);
    form->SetColor(vcl::clBlue);
    panel = new TBrelPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 120, 80);
    panel->SetDockSite(true);
  }
  // The client starts as an ordinary child of the form, outside the panel. It has no bevel or
  // caption of its own, so its area is plain red, and "Tools" is the text looked for in the dock
  // bar.
  vcl::TPanel* Client(int width = 50, int height = 30) {
    auto* client = new vcl::TPanel(form.get());
    client->SetBevelOuter(vcl::bvNone);
    client->SetColor(vcl::clRed);
    client->SetCaption("");
    client->SetText("Tools");
    client->SetParent(form.get());
    client->SetBounds(140, 80, width, height);
    return client;
  }
  // Paints into the one surface the fixture keeps, which the pixel helpers read. A change to the
  // form shows up there only after another call.
  const vcl::Surface& Render() {
    vcl::TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    return surface;
  }
  bool HasInk(const TRect& rect, vcl::TColor color) const { return controls::HasInk(surface, rect, color); }
  // The caption's text in its colour on the bar, however the house font's glyphs come out.
  bool HasText(const TRect& rect, vcl::TColor color, vcl::TColor bar) const {
    return controls::HasTextInk(surface, rect, color, bar);
  }
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TBrelPanel* panel = nullptr;
  vcl::Surface surface{200, 120};
};

TEST_F(BrelPanelDockFixture, PanelIsADockSiteWithItsOwnManager) {
  // Not yet a dock site, so it has no manager even though UseDockManager already reads "True".
  // Setting DockSite through the stored property is what brings the manager into being.
  auto* stored = new TBrelPanel(form.get());
  EXPECT_EQ(stored->DockManager(), nullptr);
  EXPECT_EQ(stored->Properties().GetText("UseDockManager"), "True");
  for (const char* name : {"DockSite", "AutoSize"}) stored->Properties().SetText(name, "True");
  stored->Properties().SetText("ShowDockClientCaptions", "False");
  EXPECT_TRUE(stored->AutoSize());
  EXPECT_FALSE(stored->ShowDockClientCaptions());
  EXPECT_NE(dynamic_cast<TBrelPanelDockManager*>(stored->DockManager()), nullptr);

  auto* manager = dynamic_cast<TBrelPanelDockManager*>(panel->DockManager());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GrabberSize(), 14);
  EXPECT_EQ(manager->CaptionFont().Name(), "Verdana");
  EXPECT_EQ(manager->CaptionFont().Size(), 8);
  EXPECT_EQ(manager->GlyphFont().Name(), "Marlett");
  EXPECT_EQ(manager->GlyphFont().Size(), 8);
  EXPECT_TRUE(panel->UseDockManager());
  EXPECT_TRUE(panel->DoubleBuffered());
  EXPECT_TRUE(panel->ShowDockClientCaptions());
}

// The bar takes 14 pixels, the manager's grabber size. Panels aligned left or right, or not at
// all, lose them at the top; those aligned top or bottom lose them at the left. Alignment also
// stretches the panel to the form, which is why the rectangles reach 120 down or 200 across. With
// the flat frame the client starts at 1 + 14 = 15 and ends one pixel short on the other sides.
TEST_F(BrelPanelDockFixture, BarIsReservedAtTheTopOrAtTheLeftByAlignment) {
  struct Case {
    vcl::TAlign align;
    TFrameStyleEx outer;
    TRect client;  // within the panel
  };
  const Case cases[] = {
      {vcl::alNone, fsNone, {0, 14, 120, 80}},
      {vcl::alLeft, fsNone, {0, 14, 120, 120}},
      {vcl::alRight, fsNone, {0, 14, 120, 120}},
      {vcl::alTop, fsNone, {14, 0, 200, 80}},
      {vcl::alBottom, fsNone, {14, 0, 200, 80}},
      {vcl::alNone, fsFlat, {1, 15, 119, 79}},  // inside a one-pixel frame
  };
  for (const Case& c : cases) {
    SetUp();
    panel->SetAlign(c.align);
    panel->SetBorderOuter(c.outer);
    vcl::TPanel* client = Client();
    client->ManualDock(panel);
    SCOPED_TRACE(::testing::Message() << int(c.align) << " " << int(c.outer));
    EXPECT_EQ(client->HostDockSite(), panel);
    EXPECT_EQ(client->BoundsRect(), c.client);
  }
}

TEST_F(BrelPanelDockFixture, CaptionBarColoursFollowTheFocus) {
  struct Case {
    bool windowed;
    bool focused;
    vcl::TColor bar, text;
  };
  const Case cases[] = {
      {true, false, vcl::clInactiveCaption, vcl::clInactiveCaptionText},
      {true, true, vcl::clActiveCaption, vcl::clCaptionText},
      {false, false, vcl::clActiveCaption, vcl::clCaptionText},  // a windowless client never loses it
  };
  for (const Case& c : cases) {
    SetUp();
    vcl::TControl* client = Client();
    if (!c.windowed) {
      client = new vcl::TPaintBox(form.get());
      client->SetText("Tools");
      client->SetParent(form.get());
    }
    client->ManualDock(panel);
    // The cast holds only because the one focused row is a windowed one; a paint box is not a
    // TWinControl.
    if (c.focused) static_cast<vcl::TWinControl*>(client)->SetFocus();
    Render();
    SCOPED_TRACE(::testing::Message() << c.windowed << c.focused);
    vcl::TColor bar = vcl::ColorToRGB(c.bar);
    EXPECT_EQ(surface.Pixel(0, 0), bar);
    // The panel is 120 wide, so x 119 is its last column: the bar spans the full width.
    EXPECT_EQ(surface.Pixel(119, 0), bar);
    EXPECT_EQ(surface.Pixel(104, 13), bar);  // between the text and the glyph
    EXPECT_TRUE(HasText({2, 0, 40, 14}, c.text, c.bar));
    EXPECT_FALSE(HasInk({0, 0, 2, 14}, c.text));  // the text starts at left + 2
    // The close glyph is centred in x 105..117, y 1..11.
    EXPECT_EQ(surface.Pixel(108, 3), vcl::ColorToRGB(c.text));
    // The cross is 7 pixels wide and starts at x 108, so its right arm ends at 114 and its centre
    // lies at (111, 6).
    EXPECT_EQ(surface.Pixel(114, 3), vcl::ColorToRGB(c.text));
    EXPECT_EQ(surface.Pixel(111, 6), vcl::ColorToRGB(c.text));
    // Only the panel client was given a red surface, so the pixel below the bar is checked for
    // that kind alone.
    if (c.windowed) {
      EXPECT_EQ(surface.Pixel(0, 14), vcl::clRed);  // the client under the bar
    }
  }
}

// Aligned to the top, the panel is 200 x 80 and the bar is its left 14 columns. Row 79 is the last
// one, so the bar runs the whole height, and x 14 is the client's first column.
TEST_F(BrelPanelDockFixture, VerticalBarHasTheGlyphOnTopAndTheTextBelow) {
  panel->SetAlign(vcl::alTop);
  vcl::TPanel* client = Client();
  client->ManualDock(panel);
  Render();
  vcl::TColor bar = vcl::ColorToRGB(vcl::clInactiveCaption);
  EXPECT_EQ(surface.Pixel(0, 79), bar);
  EXPECT_EQ(surface.Pixel(13, 79), bar);
  EXPECT_EQ(surface.Pixel(14, 40), vcl::clRed);
  // Glyph in x 1..12, y 1..12: a 7-px cross from (3, 3).
  EXPECT_EQ(surface.Pixel(3, 3), vcl::ColorToRGB(vcl::clInactiveCaptionText));
  EXPECT_EQ(surface.Pixel(9, 3), vcl::ColorToRGB(vcl::clInactiveCaptionText));
  // "Tools" on its side, from the bottom up: taller than wide, clear of the glyph.
  EXPECT_TRUE(HasText({0, 50, 14, 78}, vcl::clInactiveCaptionText, vcl::clInactiveCaption));
  // Rows 14 to 30 lie between the glyph and the text and must stay free of both.
  EXPECT_FALSE(HasInk({0, 14, 14, 30}, vcl::clInactiveCaptionText));
}

TEST_F(BrelPanelDockFixture, WithoutCaptionsTheStandardFrameIsPainted) {
  panel->SetShowDockClientCaptions(false);
  Client()->ManualDock(panel);
  Render();
  vcl::TColor face = vcl::ColorToRGB(vcl::clBtnFace);
  EXPECT_EQ(surface.Pixel(0, 0), face);
  EXPECT_EQ(surface.Pixel(2, 4), vcl::ColorToRGB(vcl::clBtnHighlight));  // grip lines
  EXPECT_EQ(surface.Pixel(2, 5), vcl::ColorToRGB(vcl::clBtnShadow));
  // The button lies in the last 14 columns, one pixel in: 120 - 14 + 1 = 107.
  EXPECT_EQ(surface.Pixel(120 - 14 + 1, 1), vcl::ColorToRGB(vcl::clBtnHighlight));  // close button
  EXPECT_FALSE(HasInk({0, 0, 120, 14}, vcl::clInactiveCaption));
}

// A panel with no height or width takes it from the 50 x 30 client. Aligned to the bottom it
// becomes 30 high and starts at 120 - 30 = 90; aligned right it becomes 50 wide and starts at 200
// - 50 = 150. The bar is then cut from that size, so an upper client keeps 200 - 14 = 186 columns.
// In the last row the panel already has a height of 20, and the client is squeezed to it.
TEST_F(BrelPanelDockFixture, AutoSizePanelWithNoExtentTakesTheDockRect) {
  struct Case {
    vcl::TAlign align;
    int extent;      // the panel's height or width before docking
    TRect panel;     // on the form
    TRect client;    // within the panel
  };
  const Case cases[] = {
      {vcl::alTop, 0, {0, 0, 200, 30}, {14, 0, 200, 30}},
      {vcl::alBottom, 0, {0, 90, 200, 120}, {14, 0, 200, 30}},
      {vcl::alLeft, 0, {0, 0, 50, 120}, {0, 14, 50, 120}},
      {vcl::alRight, 0, {150, 0, 200, 120}, {0, 14, 50, 120}},
      {vcl::alTop, 20, {0, 0, 200, 20}, {14, 0, 200, 20}},  // an extent is kept
  };
  for (const Case& c : cases) {
    SetUp();
    bool vertical = c.align == vcl::alTop || c.align == vcl::alBottom;
    // Only the extent across the alignment matters here; the other one is replaced when the panel
    // is stretched along the form's edge.
    panel->SetBounds(0, 0, vertical ? 120 : c.extent, vertical ? c.extent : 80);
    panel->SetAlign(c.align);
    panel->SetAutoSize(true);
    vcl::TPanel* client = Client(50, 30);
    client->ManualDock(panel);
    SCOPED_TRACE(::testing::Message() << int(c.align) << " " << c.extent);
    EXPECT_EQ(panel->BoundsRect(), c.panel);
    EXPECT_EQ(client->BoundsRect(), c.client);
  }
}

// A panel that asks itself, as the client arrives, whether it may auto-size.
class TProbePanel : public TBrelPanel {
public:
  // Records the answer while the child is being inserted, since a question asked after docking has
  // finished would miss the state being tested.
  explicit TProbePanel(vcl::TComponent* owner) : TBrelPanel(owner) {
    SetMessageHandler(vcl::CM_CONTROLCHANGE, [this](vcl::TMessage& message) {
      if (message.LParam != 1) return;  // inserted children only
      // Copies are passed because CanAutoSize may change its arguments, and the probe must not
      // resize the panel.
      int width = Width(), height = Height();
      answers.push_back(CanAutoSize(width, height));
    });
  }
  std::vector<bool> answers;
};

TEST_F(BrelPanelDockFixture, AutoSizeIsRefusedWhileAClientDocks) {
  auto* probe = new TProbePanel(form.get());
  probe->SetParent(form.get());
  probe->SetDockSite(true);
  probe->SetAutoSize(true);
  Client()->ManualDock(probe);  // arrives
  auto* child = new vcl::TPanel(form.get());
  child->SetParent(probe);  // an ordinary child
  // Exactly one answer for each arrival: refused for the docked client, allowed for the ordinary
  // child.
  EXPECT_EQ(probe->answers, (std::vector<bool>{false, true}));
}

TEST_F(BrelPanelDockFixture, AutoSizeFitsTheChildrenOutsideDocking) {
  // The fixture makes the panel a dock site, so this is switched off to reach plain auto-sizing.
  panel->SetDockSite(false);
  auto* child = new vcl::TPanel(form.get());
  child->SetParent(panel);
  child->SetBounds(5, 6, 40, 20);
  panel->SetBorderOuter(fsFlatBold);  // two pixels each side
  panel->SetAutoSize(true);
  // The child's own offset is kept and the frame is added on the far side only: 47 wide and 28
  // high.
  EXPECT_EQ(panel->Width(), 5 + 40 + 2);
  EXPECT_EQ(panel->Height(), 6 + 20 + 2);
}

TEST_F(BrelPanelDockFixture, CommandsAndMouseActivationRepaintThePanel) {
  std::vector<win::UINT> passedOn;
  // These handlers record what still reaches the panel's own handling, so a watcher that swallowed
  // a message or sent it twice would show up below.
  for (win::UINT msg : {win::WM_COMMAND, win::WM_MOUSEACTIVATE, win::WM_NULL}) {
    panel->SetMessageHandler(msg, [&passedOn](vcl::TMessage& m) { passedOn.push_back(m.Msg); });
  }
  // In VCL a window is created when its handle is first asked for. Doing it here lets the first
  // ClearNeedsPaint wipe any repaint this causes.
  panel->Handle();
  struct Case {
    win::UINT msg;
    bool throughWindow;
    bool repaints;
  };
  const Case cases[] = {
      {win::WM_COMMAND, false, true},
      {win::WM_COMMAND, true, true},
      {win::WM_MOUSEACTIVATE, false, true},
      {win::WM_NULL, false, false},
  };
  for (const Case& c : cases) {
    panel->ClearNeedsPaint();
    passedOn.clear();
    // A message can come through the window or straight through Perform, and the command has to
    // repaint on both ways. WM_NULL is the counterexample that must not.
    if (c.throughWindow) {
      win::SendMessage(panel->Handle(), c.msg, 0, 0);
    } else {
      panel->Perform(c.msg, 0, 0);
    }
    SCOPED_TRACE(::testing::Message() << c.msg << c.throughWindow);
    EXPECT_EQ(panel->NeedsPaint(), c.repaints);
    EXPECT_EQ(passedOn, (std::vector<win::UINT>{c.msg}));
  }
  // Once the panel is no dock site, its manager and its watching are gone.
  panel->SetDockSite(false);
  // Cleared after the switch, so the check sees only what the command does.
  panel->ClearNeedsPaint();
  panel->Perform(win::WM_COMMAND, 0, 0);
  EXPECT_FALSE(panel->NeedsPaint());
}

}  // namespace
}  // namespace controls
