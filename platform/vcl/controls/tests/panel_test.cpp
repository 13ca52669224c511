/*
 * Paints panels, bevels and shapes on a blue form and compares the pixels, one letter per pixel,
 * with pictures written out in the tests. Add places a control on the form, and Render paints the
 * whole form onto the fixture's surface and returns the letters of the wanted area. The caption
 * test reads that same surface afterwards to find where the text fell. Other tests need no
 * picture: they check the rectangles given to aligned children and to shapes, and properties set
 * by name.
 */
#include "vcl/controls/panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/graphics/tests/pixel_map.h"
#include "vcl/controls/bevel.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/controls/shape.h"

namespace vcl {
namespace {

using Rows = std::vector<std::string>;

// A form with a blue background (so that unpainted pixels show) rendered onto a surface.
class PanelFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    // The form is as large as the surface below, so a panel of 120 by 80 fills the whole picture.
    form->SetBounds(0, 0, 120, 80);
    form->SetColor(clBlue);
  }

  template <class C>
  C* Add(int left, int top, int width, int height) {
    C* c = new C(form.get());
    c->SetParent(form.get());
    c->SetBounds(left, top, width, height);
    return c;
  }

  // The area limits just the returned letters, not the painting. Callers that want the surface
  // itself pass a tiny area and ignore the result.
  Rows Render(const TRect& area) {
    TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    return testing::PixelMap(surface, area, legend);
  }

  std::unique_ptr<TForm, Freer> form;
  Surface surface{120, 80};
  // System colours are turned into plain RGB first, because the surface holds the painted RGB
  // values and a symbolic colour would not match them.
  std::map<TColor, char> legend{{ColorToRGB(clBtnHighlight), 'H'},
                                {ColorToRGB(clBtnShadow), 'S'},
                                {ColorToRGB(clBtnFace), 'F'},
                                {ColorToRGB(clBlue), '.'},
                                {ColorToRGB(clWindowFrame), 'W'},
                                {ColorToRGB(clRed), 'R'}};
};

TEST_F(PanelFixture, ARaisedBevelIsLightOnTopAndLeftAndDarkOnBottomAndRight) {
  Add<TPanel>(0, 0, 8, 6);  // bvRaised outside is the default
  // The area is one pixel larger than the panel, so the dots prove that nothing is painted outside
  // it. The top right and bottom left corners belong to the dark lines.
  EXPECT_EQ(Render({0, 0, 9, 7}), (Rows{
                                      "HHHHHHHS.",
                                      "HFFFFFFS.",
                                      "HFFFFFFS.",
                                      "HFFFFFFS.",
                                      "HFFFFFFS.",
                                      "SSSSSSSS.",
                                      ".........",
                                  }));
}

TEST_F(PanelFixture, OuterBevelBorderBandAndLoweredInnerBevelNestFromTheOutside) {
  TPanel* panel = Add<TPanel>(0, 0, 10, 8);
  panel->SetBevelInner(bvLowered);
  panel->SetBorderWidth(1);
  // From the outside in: ring 0 is the raised bevel, ring 1 the border band in the face colour,
  // ring 2 the lowered bevel with dark and light swapped. That leaves a face of 4 by 2 pixels.
  EXPECT_EQ(Render({0, 0, 10, 8}), (Rows{
                                       "HHHHHHHHHS",
                                       "HFFFFFFFFS",
                                       "HFSSSSSHFS",
                                       "HFSFFFFHFS",
                                       "HFSFFFFHFS",
                                       "HFHHHHHHFS",
                                       "HFFFFFFFFS",
                                       "SSSSSSSSSS",
                                   }));
}

// Rings stop once nothing is left inside them; the widest frames paint as fast as those that just fill.
TEST_F(PanelFixture, FrameRingsStopWhereTheyMeet) {
  TPanel* panel = Add<TPanel>(0, 0, 7, 5);
  panel->SetBevelWidth(4);
  // A height of 5 has room for three of the four rings. The third is 3 wide and 1 high, so its top
  // and bottom are the same row, and there the dark line wins.
  EXPECT_EQ(Render({0, 0, 8, 6}), (Rows{
                                      "HHHHHHS.",
                                      "HHHHHSS.",
                                      "HHSSSSS.",
                                      "HSSSSSS.",
                                      "SSSSSSS.",
                                      "........",
                                  }));
  panel->SetBevelInner(bvLowered);
  panel->SetBevelWidth(65535);
  panel->SetBorderWidth(65535);
  panel->SetBounds(0, 0, 120, 80);
  Rows rows = Render({0, 0, 120, 80});
  // With a height of 80 the outer bevel ends at ring 39, whose top is row 39 and whose bottom is
  // row 40. In row 39 the light part runs to column 79; in row 40 the dark bottom line starts at
  // column 39, after the left sides of 39 outer rings. No room remains for the border or the inner
  // bevel.
  EXPECT_EQ(rows[39], std::string(80, 'H') + std::string(40, 'S'));
  EXPECT_EQ(rows[40], std::string(39, 'H') + std::string(81, 'S'));
}

TEST_F(PanelFixture, SingleBorderAndNoBevelGiveAWindowFrameRing) {
  TPanel* panel = Add<TPanel>(0, 0, 5, 4);
  panel->SetBevelOuter(bvNone);
  panel->SetBorderStyle(bsSingle);
  EXPECT_EQ(Render({0, 0, 5, 4}), (Rows{"WWWWW", "WFFFW", "WFFFW", "WWWWW"}));
  // Panels refuse a form's border style with an exception instead of ignoring it.
  EXPECT_THROW(panel->SetBorderStyle(bsDialog), EInvalidOperation);
}

TEST_F(PanelFixture, ChildrenAreAlignedInsideEveryFrameAndThePadding) {
  TPanel* panel = Add<TPanel>(0, 0, 100, 50);
  auto* child = new TPanel(form.get());
  child->SetParent(panel);
  child->SetAlign(alClient);
  // The default outer bevel is one pixel wide, which is the whole inset here. Later expectations
  // rely on each setter realigning the child at once, as the test never asks for it.
  EXPECT_EQ(child->BoundsRect(), (TRect{1, 1, 99, 49}));
  panel->SetBevelInner(bvLowered);
  panel->SetBevelWidth(2);
  panel->SetBorderWidth(3);  // 2 + 3 + 2 on each side
  EXPECT_EQ(child->BoundsRect(), (TRect{7, 7, 93, 43}));
  panel->Padding().SetBounds(1, 2, 3, 4);
  // Padding adds to the 7 pixels of frame: left 7 + 1, top 7 + 2, right 100 - 7 - 3 = 90, bottom
  // 50 - 7 - 4 = 39.
  EXPECT_EQ(child->BoundsRect(), (TRect{8, 9, 90, 39}));
  panel->SetBevelOuter(bvNone);
  panel->SetBevelInner(bvNone);
  panel->SetBorderWidth(0);
  EXPECT_EQ(child->BoundsRect(), (TRect{1, 2, 97, 46}));
}

// The columns and rows of a rendered area that hold pixels of the colour.
struct Extent {
  // The starting values lie beyond any pixel, so the first match replaces them all. If nothing
  // matches, right stays -1 and is less than left, which callers use to detect an empty result.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The area excludes its right and bottom edges, but the extent returned includes its own. The
// colour must be plain RGB, since it is compared with raw pixels.
Extent ExtentOf(const Surface& surface, const TRect& area, TColor color) {
  Extent e;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) {
      if (surface.Pixel(x, y) != color) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

TEST_F(PanelFixture, TheCaptionFollowsItsAlignmentsAndCanBeHidden) {
  TPanel* panel = Add<TPanel>(0, 0, 120, 80);
  panel->SetCaption("Mg");
  panel->Font().SetColor(clRed);
  panel->Font().SetHeight(-12);
  struct Case {
    TAlignment alignment;
    TVerticalAlignment vertical;
    bool inLeftHalf, inTopHalf;
  } cases[] = {{taLeftJustify, taAlignTop, true, true},
               {taRightJustify, taAlignBottom, false, false},
               {taLeftJustify, taAlignBottom, true, false},
               {taRightJustify, taAlignTop, false, true}};
  for (const Case& c : cases) {
    panel->SetAlignment(c.alignment);
    panel->SetVerticalAlignment(c.vertical);
    Render({0, 0, 1, 1});
    // The area leaves out the one-pixel bevel around the panel.
    Extent e = ExtentOf(surface, {1, 1, 119, 79}, ColorToRGB(clRed));
    ASSERT_GE(e.right, e.left) << "no caption drawn";
    // Both edges are checked against the middle: text on the left must end before column 60, and
    // text on the right must start at 60 or later.
    EXPECT_EQ(e.right < 60, c.inLeftHalf) << c.alignment;
    EXPECT_EQ(e.left < 60, c.inLeftHalf) << c.alignment;
    EXPECT_EQ(e.bottom < 40, c.inTopHalf) << c.vertical;
  }
  panel->SetAlignment(taCenter);
  panel->SetVerticalAlignment(taVerticalCenter);
  Render({0, 0, 1, 1});
  Extent centred = ExtentOf(surface, {1, 1, 119, 79}, ColorToRGB(clRed));
  // The tolerance is needed because the extent measures the drawn letters, not the text box that
  // is centred.
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 60, 3);
  EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 40, 4);

  panel->SetShowCaption(false);
  Render({0, 0, 1, 1});
  EXPECT_LT(ExtentOf(surface, {0, 0, 120, 80}, ColorToRGB(clRed)).right, 0);
}

TEST_F(PanelFixture, PanelPropertiesAreSetByName) {
  TPanel* panel = Add<TPanel>(0, 0, 50, 20);
  panel->SetPropText("BevelOuter", "bvLowered");
  panel->SetPropText("BevelInner", "bvSpace");
  panel->SetPropText("BevelWidth", "2");
  panel->SetPropText("BorderWidth", "4");
  panel->SetPropText("Alignment", "taRightJustify");
  panel->SetPropText("VerticalAlignment", "taAlignBottom");
  panel->SetPropText("ParentBackground", "False");
  panel->SetPropText("FullRepaint", "False");
  panel->SetPropText("ShowCaption", "False");
  panel->SetPropText("BorderStyle", "bsSingle");
  EXPECT_EQ(panel->BevelOuter(), bvLowered);
  EXPECT_EQ(panel->BevelInner(), bvSpace);
  EXPECT_EQ(panel->BevelWidth(), 2);
  EXPECT_EQ(panel->BorderWidth(), 4);
  EXPECT_EQ(panel->Alignment(), taRightJustify);
  EXPECT_EQ(panel->VerticalAlignment(), taAlignBottom);
  EXPECT_FALSE(panel->ParentBackground());
  EXPECT_FALSE(panel->FullRepaint());
  EXPECT_FALSE(panel->ShowCaption());
  EXPECT_EQ(panel->BorderStyle(), bsSingle);
  // A colour that has a name is read back by that name, not as a number.
  EXPECT_EQ(panel->GetPropText("Color"), "clBtnFace");
  EXPECT_THROW(panel->SetPropText("BevelOuter", "bvDeep"), rtl::Exception);
}

TEST_F(PanelFixture, BevelShapesDrawTheirEtchedLines) {
  TBevel* bevel = Add<TBevel>(0, 0, 5, 4);
  // The default bevel is a lowered box; its inside stays the form's colour because a bevel paints
  // just its lines.
  EXPECT_EQ(Render({0, 0, 6, 5}), (Rows{"SSSSH.", "S...H.", "S...H.", "SHHHH.", "......"}));
  bevel->SetStyle(bsRaised);
  bevel->SetShape(bsTopLine);
  EXPECT_EQ(Render({0, 0, 5, 4}), (Rows{"HHHHH", "SSSSS", ".....", "....."}));
  bevel->SetShape(bsRightLine);
  EXPECT_EQ(Render({0, 0, 5, 4}), (Rows{"...HS", "...HS", "...HS", "...HS"}));
  bevel->SetStyle(bsLowered);
  bevel->SetShape(bsFrame);
  // Two 4 by 3 frames, the light one shifted by one pixel right and down. Where they cross the
  // dark one shows, and the two corners that neither reaches keep the form's colour.
  EXPECT_EQ(Render({0, 0, 5, 4}), (Rows{"SSSS.", "SHHSH", "SSSSH", ".HHHH"}));
  bevel->SetShape(bsSpacer);
  EXPECT_EQ(Render({0, 0, 5, 4}), (Rows{".....", ".....", ".....", "....."}));
}

TEST_F(PanelFixture, AShapeOutlinesWithItsPenAndFillsWithItsBrush) {
  TShape* divider = Add<TShape>(3, 0, 1, 5);
  divider->Pen().SetColor(clRed);
  EXPECT_EQ(Render({2, 0, 5, 5}), (Rows{".R.", ".R.", ".R.", ".R.", ".R."}));
  // Clearing the mark first ensures that the check below sees the brush change and not an earlier
  // request to paint.
  divider->ClearNeedsPaint();
  divider->Brush().SetColor(clBtnFace);
  EXPECT_TRUE(divider->NeedsPaint());

  TShape* box = Add<TShape>(10, 10, 4, 4);
  box->Pen().SetColor(clRed);
  box->Brush().SetColor(clBtnFace);
  EXPECT_EQ(Render({10, 10, 14, 14}), (Rows{"RRRR", "RFFR", "RFFR", "RRRR"}));
}

TEST(ShapeTest, SquaresAndCirclesTakeTheShorterSideInTheMiddle) {
  std::unique_ptr<TShape, Freer> shape(vcl::Create<TShape>(nullptr));
  shape->SetBounds(0, 0, 65, 40);
  struct Case {
    TShapeType type;
    int penWidth;
    TRect expected;
  } cases[] = {
      {stRectangle, 1, {0, 0, 65, 40}},  {stSquare, 1, {12, 0, 52, 40}},   {stCircle, 1, {12, 0, 52, 40}},
      {stRectangle, 3, {1, 1, 64, 39}},  {stRoundSquare, 3, {13, 1, 51, 39}}, {stEllipse, 2, {1, 1, 65, 40}},
  };
  for (const Case& c : cases) {
    shape->SetShape(c.type);
    shape->Pen().SetWidth(c.penWidth);
    EXPECT_EQ(shape->ShapeRect(), c.expected) << c.type << " pen " << c.penWidth;
  }
  shape->SetPropText("Shape", "stRoundRect");
  // A dotted name reaches a property of the pen or brush that the shape holds.
  shape->SetPropText("Pen.Color", "clRed");
  shape->SetPropText("Brush.Style", "bsClear");
  EXPECT_EQ(shape->Shape(), stRoundRect);
  EXPECT_EQ(shape->Pen().Color(), clRed);
  EXPECT_TRUE(shape->Brush().IsClear());
}

}  // namespace
}  // namespace vcl
