#include "vcl/controls/speed_button.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"

namespace vcl {
namespace {

class SpeedButtonFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(0, 0, 300, 200);
    form->Show();
  }
  TSpeedButton* Add(TWinControl* parent, const std::string& name, int group, int left) {
    auto* b = new TSpeedButton(form.get());
    b->SetParent(parent);
    b->SetBounds(left, 0, 30, 30);
    b->SetGroupIndex(group);
    b->OnClick = [this, name](TObject*) { ++clicks[name]; };
    return b;
  }

  std::unique_ptr<TForm, Freer> form;
  std::map<std::string, int> clicks;
};

TEST_F(SpeedButtonFixture, OneButtonOfAGroupIsDown) {
  auto* panel = new TWinControl(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 100, 300, 50);
  auto* a = Add(form.get(), "a", 1, 0);
  auto* b = Add(form.get(), "b", 1, 40);
  auto* c = Add(form.get(), "c", 2, 80);
  auto* d = Add(panel, "d", 1, 0);  // same group number, another parent
  d->SetDown(true);
  c->SetDown(true);

  InputDispatcher().ClickControl(*a);
  InputDispatcher().ClickControl(*b);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  EXPECT_TRUE(c->Down());
  EXPECT_TRUE(d->Down());
  // Without AllowAllUp the down button stays down, by a click or by code; the click still counts.
  InputDispatcher().ClickControl(*b);
  b->SetDown(false);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  // AllowAllUp is the group's.
  a->SetAllowAllUp(true);
  EXPECT_TRUE(b->AllowAllUp());
  InputDispatcher().ClickControl(*b);
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(a->Down());
}

TEST_F(SpeedButtonFixture, UngroupedButtonNeverStaysDownAndClicksOnlyWhenReleasedOver) {
  auto* a = Add(form.get(), "a", 0, 0);
  a->SetDown(true);
  EXPECT_FALSE(a->Down());
  InputDispatcher().MouseDown(*form, 10, 10);
  EXPECT_EQ(a->State(), bsDown);
  InputDispatcher().MouseUp(*form, 100, 100);
  EXPECT_EQ(a->State(), bsUp);
  EXPECT_EQ(clicks["a"], 0);
  InputDispatcher().Click(*form, 10, 10);
  EXPECT_EQ(clicks["a"], 1);
  a->SetEnabled(false);
  EXPECT_EQ(a->State(), bsDisabled);
}

TEST_F(SpeedButtonFixture, GlyphIsCentredAndKeyedOutByItsCornerColour) {
  form->SetColor(clWhite);
  auto* a = Add(form.get(), "a", 1, 0);
  a->SetBounds(0, 0, 40, 30);
  // 8 x 8: fuchsia with a blue 4 x 4 square from (2, 2).
  Surface glyph(8, 8);
  glyph.Clear(clFuchsia);
  glyph.FillArgb(Bounds(2, 2, 4, 4), 0xFF0000FF);
  a->SetGlyph(glyph);
  auto pixelAt = [&](int x, int y) {
    Surface surface(60, 40);
    TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    return surface.Pixel(x, y);
  };
  // The content area is the button less 2 pixels a side (36 x 26): the glyph lies at
  // (2 + (36 - 8) / 2, 2 + (26 - 8) / 2) = (16, 11), its blue square at (18, 13)..(21, 16).
  EXPECT_EQ(pixelAt(18, 13), clBlue);
  EXPECT_EQ(pixelAt(21, 16), clBlue);
  EXPECT_EQ(pixelAt(17, 13), clWhite);  // fuchsia keyed out
  EXPECT_EQ(pixelAt(22, 16), clWhite);
  a->SetDown(true);  // one pixel to the right and down
  EXPECT_EQ(pixelAt(18, 13), clWhite);
  EXPECT_EQ(pixelAt(22, 17), clBlue);
}

}  // namespace
}  // namespace vcl
