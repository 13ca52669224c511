/*
 * Tests how a label sizes itself, wraps, aligns and paints its caption, and how it keeps track of
 * its focus control. Expected widths are worked out from the fixed advance of CJK characters,
 * while line heights are measured from the font, so they hold whatever that height is. The
 * painting tests draw the whole form on a small surface and look at its pixels.
 */
#include "vcl/label.h"

#include <gtest/gtest.h>

#include <memory>

#include "vcl/canvas.h"
#include "vcl/form.h"
#include "vcl/surface.h"
#include "vcl/text_layout.h"

namespace vcl {
namespace {

// WenQuanYi Micro Hei, which every family name maps to, advances a CJK character by the em height:
// 12 pixels at height -12.
class LabelFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    // The label is given no font of its own here, so the expected sizes rely on it taking this one
    // from the form.
    form->Font().SetHeight(-12);
    label = new TLabel(form.get());
    label->SetParent(form.get());
    label->SetBounds(100, 10, 65, 17);
    lineHeight = FontMetric(form->Font()).Height;
  }

  std::unique_ptr<TForm, Freer> form;
  TLabel* label = nullptr;
  int lineHeight = 0;
};

TEST_F(LabelFixture, AutoSizeTakesTheTextsSize) {
  ASSERT_GE(lineHeight, 12);
  label->SetCaption("中文字");
  // Three characters of 12 pixels make 36. The corner stays put and the 65 by 17 set in the
  // fixture is given up.
  EXPECT_EQ(label->BoundsRect(), Bounds(100, 10, 36, lineHeight));
  label->Font().SetHeight(-16);  // 16 wide each
  EXPECT_EQ(label->Width(), 48);
  label->Font().SetHeight(-12);
  // "&" marks the accelerator and takes no room unless accelerators are off.
  label->SetCaption("&中文");
  EXPECT_EQ(label->Width(), 24);
  // An empty caption keeps one line of height.
  label->SetCaption("");
  EXPECT_EQ(label->Height(), lineHeight);
  EXPECT_GT(label->Width(), 0);
  EXPECT_LT(label->Width(), 12);
}

TEST_F(LabelFixture, RightJustifiedLabelKeepsItsRightEdge) {
  label->SetCaption("中");
  label->SetAlignment(taRightJustify);
  int right = label->Left() + label->Width();
  label->SetCaption("中文字测");
  // The label grew from one character to four, 12 to 48 pixels, so its left edge had to move 36
  // pixels to the left.
  EXPECT_EQ(label->Left() + label->Width(), right);
  EXPECT_EQ(label->Width(), 48);
}

TEST_F(LabelFixture, WordWrapKeepsTheWidthAndGrowsDownwards) {
  // Automatic sizing is off while the width is set, as it would replace the 30 with the width of
  // the text.
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetCaption("中文字测试");
  label->SetWidth(30);  // two characters a line
  label->SetAutoSize(true);
  EXPECT_EQ(label->Width(), 24);  // the widest line
  // Five characters at two a line break into 2, 2 and 1.
  EXPECT_EQ(label->Height(), 3 * lineHeight);
}

TEST_F(LabelFixture, FixedSizeLabelLaysItsTextOutVertically) {
  label->SetAutoSize(false);
  label->SetCaption("中");
  label->SetBounds(0, 0, 40, 40);
  label->SetColor(clWhite);
  label->Font().SetColor(clBlack);
  form->SetColor(clWhite);
  struct Case {
    TTextLayout layout;
    // Top of the line of text within the 40 pixel label. With a line height of 16 it would be 0,
    // 12 and 24.
    int cellTop;
  } cases[] = {{tlTop, 0}, {tlCenter, (40 - lineHeight) / 2}, {tlBottom, 40 - lineHeight}};
  for (const Case& c : cases) {
    label->SetLayout(c.layout);
    Surface surface(40, 40);
    TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    // Starting values that no pixel can give: if nothing is drawn, bottom stays below top and the
    // last check fails.
    int top = 40, bottom = -1;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (surface.Pixel(x, y) != clWhite) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    EXPECT_GE(top, c.cellTop) << c.layout;
    EXPECT_LT(bottom, c.cellTop + lineHeight) << c.layout;
    EXPECT_GT(bottom, top) << c.layout;
  }
}

TEST_F(LabelFixture, TransparentLabelLeavesTheParentShowing) {
  label->SetAutoSize(false);
  label->SetCaption("");
  label->SetBounds(0, 0, 10, 10);
  form->SetColor(clYellow);
  label->SetColor(clBlue);
  Surface surface(20, 20);
  TCanvas canvas(surface);
  form->PaintTo(canvas, 0, 0);
  EXPECT_EQ(surface.Pixel(5, 5), clBlue);
  label->SetPropText("Transparent", "True");
  // Painted over the same surface, so the blue from the first pass has to be covered by the form's
  // own colour.
  form->PaintTo(canvas, 0, 0);
  EXPECT_EQ(surface.Pixel(5, 5), clYellow);
}

TEST_F(LabelFixture, FocusControlIsFoundByNameAndForgottenWhenFreed) {
  auto* edit = new TWinControl(form.get());
  // The label looks the control up by this name, so it must be set before the property is.
  edit->SetName("edtName");
  label->SetPropText("FocusControl", "edtName");
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_EQ(label->GetPropText("FocusControl"), "edtName");
  edit->Free();
  // The label must drop its pointer when the control is freed, or it would be left pointing at
  // freed memory.
  EXPECT_EQ(label->FocusControl(), nullptr);
  EXPECT_THROW(label->SetPropText("FocusControl", "missing"), rtl::EPropertyError);
}

}  // namespace
}  // namespace vcl
