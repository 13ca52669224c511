/*
 * Checks how TBrelPanel paints borders, grids and gradients, how it treats its children and
 * alignment, and how it loads from a layout, along with the colour arithmetic behind shading. The
 * painting tests set properties on a small panel in a blue form, and each pixel query paints the
 * form afresh. The layout test takes the other way in: classes are registered, a text layout is
 * parsed and applied, and the named handlers of the form are bound to the panel before a client is
 * docked.
 */
#include "controls/brel_panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/color_lightness.h"
#include "controls/register_control_kit_classes.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/docking.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_bindings.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/kernel/message.h"
#include "vcl/graphics/picture.h"
#include "vcl/layout/standard_classes.h"
#include "vcl/graphics/surface.h"

namespace controls {
namespace {

// Hue, saturation and lightness run on a scale up to 240, not 255, so converting there and back
// involves rounding.
TEST(ColorLightnessTest, KnownValues) {
  // White already has the greatest lightness; adding 100 has to stop there rather than overflow.
  EXPECT_EQ(LightenColor(vcl::clWhite, 100), vcl::clWhite);
  EXPECT_EQ(ShiftColorLightness(vcl::clBtnFace, 0), vcl::clBtnFace);  // system colours pass unchanged
  // Pure red: H 0, S 240, L 120; darkening by 60 gives L 60 -> v = 0.25*2 = 0.5 -> RGB(128,0,0).
  HueSatLum red = ColorToHueSatLum(vcl::clRed);
  EXPECT_EQ(red.hue, 0);
  EXPECT_EQ(red.saturation, 240);
  EXPECT_EQ(red.lightness, 120);
  // Red is the lowest byte of a colour value, so the plain number 128 is RGB(128,0,0).
  EXPECT_EQ(DarkenColor(vcl::clRed, 60), 128);
  // Grey 142: L = 142/255*240 = 133.6 -> 134; back: 134/240*255 = 142.4 -> 142.
  EXPECT_EQ(ShiftColorLightness(9342606, -1), HueSatLumToColor({0, 0, 133}));
  // Rounding to 134 and back returns the same grey, so converting without a shift does not make
  // this colour drift.
  EXPECT_EQ(HueSatLumToColor(ColorToHueSatLum(9342606)), 9342606);
}

class BrelPanelFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 60, 40);
    form->SetColor(vcl::clBlue);
    panel = new TBrelPanel(form.get());
    panel->SetParent(form.get());
    // The panel covers x 10 to 29 and y 10 to 21 on the form; the pixel checks below use these
    // form coordinates.
    panel->SetBounds(10, 10, 20, 12);
  }
  // Paints the whole form before reading, so a property changed just before is seen without a
  // separate repaint. Coordinates count from the form's corner, not the panel's.
  vcl::TColor At(int x, int y) {
    vcl::TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    return surface.Pixel(x, y);
  }
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TBrelPanel* panel = nullptr;
  vcl::Surface surface{60, 40};
};

TEST_F(BrelPanelFixture, DefaultPanelIsPlainButtonFace) {
  vcl::TColor face = vcl::ColorToRGB(vcl::clBtnFace);
  EXPECT_EQ(At(10, 10), face);
  EXPECT_EQ(At(29, 21), face);
  EXPECT_EQ(At(20, 16), face);
  // One pixel outside the panel the form's blue must remain.
  EXPECT_EQ(At(9, 9), vcl::clBlue);
}

TEST_F(BrelPanelFixture, BorderWidthLineOnlyOnTheChosenSide) {
  panel->SetColor(vcl::clWhite);
  panel->SetBorderWidth(1);
  panel->SetBorderColor(15855084);
  panel->SetBorderSides(sdBottom);
  // The panel starts at y 10 and is 12 high, so its last row is 10 + 12 - 1 = 21.
  EXPECT_EQ(At(15, 21), 15855084);   // bottom row
  // The corner belongs to the bottom line even though the left side is not chosen.
  EXPECT_EQ(At(10, 21), 15855084);
  EXPECT_EQ(At(15, 10), vcl::clWhite);  // top row: the band in the panel's colour
  EXPECT_EQ(At(10, 15), vcl::clWhite);
  EXPECT_EQ(At(29, 15), vcl::clWhite);
}

TEST_F(BrelPanelFixture, FlatBoldFrameOnLeftAndTopShiftsTheChildArea) {
  panel->SetBorderOuter(fsFlatBold);
  panel->SetBorderSides(sdLeft | sdTop);
  panel->SetFlatColor(vcl::clRed);
  // With no adjustment the flat colour is painted exactly as given, so pixels can be compared with
  // pure red.
  panel->SetFlatColorAdjustment(0);
  EXPECT_EQ(At(10, 15), vcl::clRed);
  EXPECT_EQ(At(11, 15), vcl::clRed);
  // Two frame columns, 10 and 11, so the face begins at 12.
  EXPECT_EQ(At(12, 15), vcl::ColorToRGB(vcl::clBtnFace));
  EXPECT_EQ(At(20, 11), vcl::clRed);
  EXPECT_EQ(At(29, 21), vcl::ColorToRGB(vcl::clBtnFace));
  // In panel coordinates only left and top move in by two; the sides without a frame keep the full
  // 20 and 12.
  EXPECT_EQ(panel->InnerRect(), (vcl::TRect{2, 2, 20, 12}));
}

TEST_F(BrelPanelFixture, RoundedFrameLeavesCornersToTheParent) {
  panel->SetBorderOuter(fsFlatRounded);
  panel->SetFlatColor(vcl::clRed);
  panel->SetFlatColorAdjustment(0);
  // Set to a colour that differs from both the frame and the panel's face, so a corner pixel shows
  // clearly that it comes from the parent.
  form->SetColor(vcl::clLime);
  EXPECT_EQ(At(10, 10), vcl::clLime);  // outer corner pixel: the parent's ring
  EXPECT_EQ(At(11, 11), vcl::clRed);   // diagonal pixel one in
  EXPECT_EQ(At(12, 10), vcl::clRed);   // top side starts two in
  // The lower right corner is (29, 21), so this is the diagonal pixel one in, mirroring (11, 11).
  EXPECT_EQ(At(28, 20), vcl::clRed);
}

TEST_F(BrelPanelFixture, DotGridAndZeroSpacing) {
  panel->SetShowGrid(true);
  panel->SetGridColor(vcl::clRed);
  panel->SetGridXSize(4);
  panel->SetGridYSize(4);
  EXPECT_EQ(At(13, 13), vcl::clRed);  // (left + 4 - 1, top + 4 - 1)
  // The next dot follows one spacing further on: 13 + 4 = 17 in both directions.
  EXPECT_EQ(At(17, 17), vcl::clRed);
  EXPECT_EQ(At(14, 13), vcl::ColorToRGB(vcl::clBtnFace));
  // A spacing of zero would never advance a loop over the dots; the expected result is that the
  // dot disappears.
  panel->SetGridXSize(0);
  EXPECT_EQ(At(13, 13), vcl::ColorToRGB(vcl::clBtnFace));
}

TEST_F(BrelPanelFixture, ReenablingKeepsADisabledChildDisabled) {
  auto* first = new TBrelPanel(form.get());
  auto* second = new TBrelPanel(form.get());
  first->SetParent(panel);
  second->SetParent(panel);
  // Disabled by itself before the panel is, so enabling the panel has to tell this child from the
  // one it disabled along with itself.
  second->SetEnabled(false);
  panel->SetEnabled(false);
  EXPECT_FALSE(first->Enabled());
  panel->SetEnabled(true);
  EXPECT_TRUE(first->Enabled());
  EXPECT_FALSE(second->Enabled());
}

// Growing a panel aligned to an edge keeps the edge it is aligned to, so that it keeps its place among the
// other panels aligned there.
TEST(BrelPanelAlignTest, AnEdgeAlignedPanelKeepsItsEdgeWhenItGrows) {
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  form->SetBounds(0, 0, 300, 300);
  struct Case {
    vcl::TAlign align;
    bool vertical;
  } cases[] = {{vcl::alBottom, true}, {vcl::alRight, false}};
  for (const Case& c : cases) {
    auto* outer = new TBrelPanel(form.get());
    auto* inner = new TBrelPanel(form.get());
    // The outer panel is aligned first and so takes the edge; the inner one comes next to it.
    for (TBrelPanel* p : {outer, inner}) {
      p->SetParent(form.get());
      p->SetAlign(c.align);
      if (c.vertical) p->SetHeight(30); else p->SetWidth(30);
    }
    // Only the inner panel grows. Its far side stays against the outer one, so its near side moves
    // to edge - 30 - 100, while the outer panel does not move.
    if (c.vertical) inner->SetHeight(100); else inner->SetWidth(100);
    const int edge = c.vertical ? form->ClientHeight() : form->ClientWidth();
    EXPECT_EQ(c.vertical ? outer->Top() : outer->Left(), edge - 30);
    EXPECT_EQ(c.vertical ? inner->Top() : inner->Left(), edge - 130);
    // Both are removed before the next row, so they take no space from the following pair.
    outer->Free();
    inner->Free();
  }
}

TEST_F(BrelPanelFixture, GradientGoesOverTheBackgroundPictureUnlessTransparent) {
  vcl::TBitmap& bitmap = panel->BackgroundPicture().Bitmap();
  // The picture has exactly the panel's size, so the pixel checked is red wherever the picture
  // shows.
  bitmap.SetSize(20, 12);
  bitmap.Canvas().Brush().SetColor(vcl::clRed);
  bitmap.Canvas().FillRect({0, 0, 20, 12});
  EXPECT_EQ(At(15, 15), vcl::clRed);  // the picture alone
  panel->SetUseGradients(true);
  panel->SetThemeAware(false);
  // Start and stop are the same colour, so the expected pixel needs no blending to be worked out.
  panel->SetGradientColorStart(vcl::clLime);
  panel->SetGradientColorStop(vcl::clLime);
  EXPECT_EQ(At(15, 15), vcl::clLime);
  // Transparency leaves the gradient out but still paints the picture, so red comes back.
  panel->SetTransparent(true);
  EXPECT_EQ(At(15, 15), vcl::clRed);
}

TEST_F(BrelPanelFixture, ServesAsAToolBarHostUnlessLocked) {
  EXPECT_EQ(panel->Perform(vcl::CM_ISTOOLCONTROL, 0, 0), 1);
  panel->SetLocked(true);
  EXPECT_EQ(panel->Perform(vcl::CM_ISTOOLCONTROL, 0, 0), 0);
}

// Supplies a handler of the right signature for each event named in the layout. Only DockDropped
// records anything; the others exist so that their names can be found and bound.
class PanelEventsForm : public vcl::TForm, public vcl::TLayoutBindings {
public:
  explicit PanelEventsForm(vcl::TComponent* owner) : vcl::TForm(owner) {
    RegisterHandler("Dropped", &PanelEventsForm::Dropped);
    RegisterHandler("Over", &PanelEventsForm::Over);
    RegisterHandler("DockDropped", &PanelEventsForm::DockDropped);
    RegisterHandler("Undocking", &PanelEventsForm::Undocking);
    RegisterHandler("SiteInfo", &PanelEventsForm::SiteInfo);
    RegisterHandler("Constrained", &PanelEventsForm::Constrained);
    RegisterHandler("Started", &PanelEventsForm::Started);
    RegisterHandler("DockStarted", &PanelEventsForm::DockStarted);
    RegisterHandler("DockOver", &PanelEventsForm::DockOver);
    RegisterHandler("Clicked", &PanelEventsForm::Clicked);
  }
  void Dropped(vcl::TObject*, vcl::TObject*, int, int) {}
  void Over(vcl::TObject*, vcl::TObject*, int, int, vcl::TDragState, bool&) {}
  // Keeps the docked control and the point reported with it, for the test to compare after
  // ManualDock.
  void DockDropped(vcl::TObject*, vcl::TDragDockObject& source, int x, int y) {
    docked = source.Control;
    dropX = x;
    dropY = y;
  }
  void Undocking(vcl::TObject*, vcl::TControl*, vcl::TWinControl*, bool&) {}
  void SiteInfo(vcl::TObject*, vcl::TControl*, vcl::TRect&, vcl::TPoint, bool&) {}
  void Constrained(vcl::TObject*, int&, int&, int&, int&) {}
  void Started(vcl::TObject*, vcl::TObject*&) {}
  void DockStarted(vcl::TObject*, vcl::TDragDockObject*&) {}
  void DockOver(vcl::TObject*, vcl::TDragDockObject&, int, int, vcl::TDragState, bool&) {}
  void Clicked(vcl::TObject*) {}
  vcl::TControl* docked = nullptr;
  // Starts at -1, which differs from both coordinates expected later (140 and -5), so a drop that
  // is not reported cannot pass.
  int dropX = -1, dropY = -1;
};

// Events with the same signature share a handler: OnDragDrop, OnEndDrag and OnEndDock all use
// Dropped, and the simple notifications use Clicked. A handler name here must match one registered
// by PanelEventsForm.
constexpr const char* kEventsLayout = R"(object PanelEvents: TForm
  Left = 0
  Top = 0
  object Site: TBrelPanel
    Left = 10
    Top = 10
    Width = 100
    Height = 60
    BiDiMode = bdRightToLeft
    DragCursor = crHandPoint
    DragKind = dkDock
    DragMode = dmAutomatic
    DockSite = True
    Locked = True
    OnClick = Clicked
    OnDblClick = Clicked
    OnResize = Clicked
    OnEnter = Clicked
    OnExit = Clicked
    OnMouseEnter = Clicked
    OnMouseLeave = Clicked
    OnDragDrop = Dropped
    OnDragOver = Over
    OnEndDrag = Dropped
    OnStartDrag = Started
    OnDockDrop = DockDropped
    OnDockOver = DockOver
    OnEndDock = Dropped
    OnStartDock = DockStarted
    OnUnDock = Undocking
    OnGetSiteInfo = SiteInfo
    OnConstrainedResize = Constrained
  end
end
)";

TEST(BrelPanelLayoutTest, PublishedDragAndDockPropertiesAndEventsLoadAndADockDropIsReported) {
  // Both registrations come before ApplyLayout, which looks up TBrelPanel by its class name in
  // this registry.
  rtl::ClassRegistry registry;
  vcl::RegisterStandardClasses(registry);
  RegisterControlKitClasses(registry);
  std::unique_ptr<PanelEventsForm, vcl::Freer> form(vcl::Create<PanelEventsForm>(nullptr));
  vcl::ApplyLayout(*form, vcl::ParseLayout(kEventsLayout, "PanelEvents.lay"), registry, "PanelEvents.lay");
  auto* site = dynamic_cast<TBrelPanel*>(form->FindComponent("Site"));
  // Stops the test if the component is missing or of another class, as the lines below use the
  // pointer.
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->BiDiMode(), bdRightToLeft);
  EXPECT_EQ(site->GetPropText("DragCursor"), "crHandPoint");
  EXPECT_EQ(site->DragKind(), dkDock);
  EXPECT_EQ(site->DragMode(), dmAutomatic);
  EXPECT_TRUE(site->Locked());
  EXPECT_TRUE(site->OnDragDrop && site->OnUnDock && site->OnGetSiteInfo && site->OnConstrainedResize);

  auto* client = new TBrelPanel(form.get());
  client->SetParent(form.get());
  client->SetBounds(150, 5, 40, 20);
  // The drop point is where the client came from, in the site's client coordinates.
  vcl::TPoint from = site->ScreenToClient(form->ClientToScreen({150, 5}));
  // The client is still a child of the form until this call, so the starting point had to be
  // worked out beforehand.
  client->ManualDock(site);
  EXPECT_EQ(form->docked, client);
  EXPECT_EQ(form->dropX, from.X);
  EXPECT_EQ(form->dropY, from.Y);
  // The client stood at x 150 and the site begins at x 10, both in the form's client area, which
  // leaves 140. In the same way y is 5 - 10 = -5, so a drop point may be negative.
  EXPECT_EQ(from.X, 140);
}

}  // namespace
}  // namespace controls
