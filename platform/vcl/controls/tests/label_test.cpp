/*
 * Checks a label's size, text layout, background and accelerator on a form. The size tests count
 * in whole CJK characters of 12 pixels, so expected widths can be worked out by hand, while line
 * heights are measured from the font. Layout, transparency and the underline are judged by
 * painting the form and looking at pixels. The focus tests link the label to another control and
 * send keys through the dispatcher to see whether that control becomes active.
 */
#include "vcl/controls/label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/graphics/surface.h"
#include "vcl/graphics/text_layout.h"

namespace vcl {
namespace {

// WenQuanYi Micro Hei, which every family name maps to, advances a CJK character by the em height:
// 12 pixels at height -12.
class LabelFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    // Set on the form, this height reaches the label through its parent, which is why lineHeight
    // can be measured from the form's font.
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
  // Three characters of 12 pixels replace the width of 65 given in the setup, while the top left
  // corner stays put.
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
  // From here the right edge is the fixed one. Going from one character to four widens the label
  // from 12 to 48, so Left has to move 36 pixels to the left.
  label->SetAlignment(taRightJustify);
  int right = label->Left() + label->Width();
  label->SetCaption("中文字测");
  EXPECT_EQ(label->Left() + label->Width(), right);
  EXPECT_EQ(label->Width(), 48);
}

TEST_F(LabelFixture, WordWrapKeepsTheWidthAndGrowsDownwards) {
  // AutoSize is off while the wrapping width is set, since it would fit the label to its text
  // again. At 30 pixels two characters of 12 fit on a line, so five characters take three lines;
  // turning it back on narrows the label to 24.
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetCaption("中文字测试");
  label->SetWidth(30);  // two characters a line
  label->SetAutoSize(true);
  EXPECT_EQ(label->Width(), 24);  // the widest line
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
    // The top of the one-line strip that the text must stay inside for this layout.
    int cellTop;
  } cases[] = {{tlTop, 0}, {tlCenter, (40 - lineHeight) / 2}, {tlBottom, 40 - lineHeight}};
  for (const Case& c : cases) {
    label->SetLayout(c.layout);
    Surface surface(40, 40);
    TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    // Starts outside the rows 0 to 39. If nothing is painted, bottom stays at -1 and top at 40,
    // and the last check of the loop fails.
    int top = 40, bottom = -1;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        // Form and label are both white, so a pixel of another colour belongs to the text.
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
  // With no text in the way, the pixel read below shows the background alone.
  label->SetCaption("");
  label->SetBounds(0, 0, 10, 10);
  form->SetColor(clYellow);
  label->SetColor(clBlue);
  Surface surface(20, 20);
  TCanvas canvas(surface);
  form->PaintTo(canvas, 0, 0);
  EXPECT_EQ(surface.Pixel(5, 5), clBlue);
  label->SetPropText("Transparent", "True");
  // Painted over the same surface, so the form's yellow must cover the blue of the first pass and
  // the label must add none of its own.
  form->PaintTo(canvas, 0, 0);
  EXPECT_EQ(surface.Pixel(5, 5), clYellow);
}

TEST_F(LabelFixture, FocusControlIsFoundByNameAndForgottenWhenFreed) {
  auto* edit = new TWinControl(form.get());
  edit->SetName("edtName");
  // The name is resolved among the form's components, so the edit needs its owner and name but no
  // parent.
  label->SetPropText("FocusControl", "edtName");
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_EQ(label->GetPropText("FocusControl"), "edtName");
  // Freeing the control must clear the label's pointer to it, or the label would go on pointing at
  // freed memory.
  edit->Free();
  EXPECT_EQ(label->FocusControl(), nullptr);
  EXPECT_THROW(label->SetPropText("FocusControl", "missing"), rtl::EPropertyError);
}

TEST_F(LabelFixture, AltWithTheAcceleratorFocusesTheFocusControl) {
  auto* other = new TEdit(form.get());
  other->SetParent(form.get());
  other->SetBounds(10, 40, 80, 21);
  auto* target = new TEdit(form.get());
  target->SetParent(form.get());
  target->SetBounds(10, 70, 80, 21);
  // Two edits are needed: one receives focus from the accelerator, the other holds it beforehand,
  // so a failed match shows as no change.
  label->SetFocusControl(target);
  form->Show();

  struct Case {
    const char* caption;
    uint16_t key;
    TShiftState shift;
    bool showAccelChar, labelEnabled, targetEnabled;
    // True if the key moves the focus to the target. In "&&A&B" the first two signs are one
    // literal "&" and the last one marks B; in "A&&B" no letter is marked.
    bool focuses;
  } cases[] = {
      {"&Name", 'N', {ssAlt}, true, true, true, true},
      {"&name", 'N', {ssAlt, ssShift}, true, true, true, true},  // ASCII case ignored
      {"单位名称(&U)", 'U', {ssAlt}, true, true, true, true},
      {"&Name", 'M', {ssAlt}, true, true, true, false},
      {"&Name", 'N', {}, true, true, true, false},  // no Alt: a character typed into the focused box
      {"A&&B", 'B', {ssAlt}, true, true, true, false},  // "&&" is a literal "&"
      {"&&A&B", 'B', {ssAlt}, true, true, true, true},
      {"&Name", 'N', {ssAlt}, false, true, true, false},
      {"&Name", 'N', {ssAlt}, true, false, true, false},
      {"&Name", 'N', {ssAlt}, true, true, false, false},
      {"&3 Items", '3', {ssAlt}, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " key " + std::to_string(c.key));
    label->SetCaption(c.caption);
    label->SetShowAccelChar(c.showAccelChar);
    label->SetEnabled(c.labelEnabled);
    target->SetEnabled(c.targetEnabled);
    // Puts the focus back each time, so a case cannot pass on the result of the one before.
    other->SetFocus();
    InputDispatcher().Key(*form, c.key, c.shift);
    EXPECT_EQ(form->ActiveControl(), c.focuses ? target : other);
  }
}

TEST_F(LabelFixture, TheAcceleratorIsUnderlined) {
  // The same caption with and without the accelerator shown: the underline adds dark pixels below the
  // letters' bottom, under the W only.
  form->SetColor(clWhite);
  form->SetBounds(0, 0, 200, 60);
  label->SetBounds(10, 10, 65, 17);
  label->Font().SetHeight(-20);
  label->SetCaption("x&Wx");
  Surface underlined = RenderToSurface(*form);
  // With accelerators off an "&" would be drawn as text, so the caption loses it and both pictures
  // hold the same letters in the same places.
  label->SetShowAccelChar(false);
  label->SetCaption("xWx");
  Surface plain = RenderToSurface(*form);

  TCanvas measure;
  measure.Font().Assign(label->Font());
  // The W's span in form coordinates: 10 is the label's left edge, and the measured widths end
  // before and after the W.
  const int wLeft = 10 + measure.TextWidth("x"), wRight = 10 + measure.TextWidth("xW");
  int added = 0, addedOutsideW = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (underlined.Pixel(x, y) == plain.Pixel(x, y)) continue;
      // Pixels that differ but are not dark are not counted. The pixel goes to one of two counters
      // depending on whether it lies within the W's span, with one pixel of slack on each side.
      bool dark = GetRValue(underlined.Pixel(x, y)) < 0x80;
      (x >= wLeft - 1 && x <= wRight ? added : addedOutsideW) += dark;
    }
  }
  // Two pixels less than the W's width are accepted, so the line's ends need not match the
  // measured span exactly.
  EXPECT_GE(added, wRight - wLeft - 2);  // at least one row across the W
  EXPECT_EQ(addedOutsideW, 0);
}

}  // namespace
}  // namespace vcl
