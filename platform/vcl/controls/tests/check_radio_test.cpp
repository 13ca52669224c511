/*
 * Checks how check boxes and radio buttons change state, and that OnClick reports those changes
 * whether they come from code or from the user. The fixture shows an empty form, and each test
 * adds the controls it needs, whose handlers count clicks by control name in a shared map. The
 * last test paints the form into a small surface and compares the pixels of the box with a drawing
 * made of letters.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/check_box.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/radio_button.h"
#include "vcl/graphics/surface.h"
#include "vcl/graphics/tests/pixel_map.h"
#include "win/messages.h"

namespace vcl {
namespace {

class ChoiceFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(0, 0, 400, 300);
    form->Show();
  }

  // The form owns the control wherever it is placed, so a test never deletes what it gets back.
  // Parent and owner may differ, which lets radio buttons sit in separate groups on one form.
  template <class C>
  C* Add(TWinControl* parent, const std::string& name, int top) {
    auto* c = new C(form.get());
    c->SetParent(parent);
    c->SetBounds(5, top, 100, 17);
    c->SetName(name);
    c->OnClick = [this, name](TObject*) { ++clicks[name]; };
    return c;
  }

  std::unique_ptr<TForm, Freer> form;
  // A control that never clicked has no entry, so comparing the whole map also proves that nothing
  // else fired. Reading a missing name with [] adds it with a count of 0.
  std::map<std::string, int> clicks;
};

TEST_F(ChoiceFixture, RadioButtonsExcludeEachOtherWithinTheirParentOnly) {
  auto* left = Add<TWinControl>(form.get(), "left", 0);
  // Replaces the small default size from Add, so that the radio buttons fit inside and can be hit
  // by the mouse.
  left->SetBounds(0, 0, 150, 100);
  auto* right = Add<TWinControl>(form.get(), "right", 0);
  right->SetBounds(200, 0, 150, 100);
  auto* a = Add<TRadioButton>(left, "a", 5);
  auto* b = Add<TRadioButton>(left, "b", 30);
  auto* c = Add<TRadioButton>(right, "c", 5);

  a->SetChecked(true);
  b->SetChecked(true);  // by code: a goes off
  c->SetChecked(true);  // another parent: b stays
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(c->Checked());
  // The tab stop moves with the check, so Tab reaches a group at its checked button.
  EXPECT_FALSE(a->TabStop());
  EXPECT_TRUE(b->TabStop());

  InputDispatcher().ClickControl(*a);
  InputDispatcher().ClickControl(*a);  // already checked: nothing
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(b->Checked());
  EXPECT_TRUE(c->Checked());
  // OnClick only when a button becomes checked.
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"a", 2}, {"b", 1}, {"c", 1}}));
}

TEST_F(ChoiceFixture, CheckBoxClicksOnEveryStateChangeIncludingCode) {
  auto* box = Add<TCheckBox>(form.get(), "box", 5);
  box->SetChecked(true);
  // Setting the state it already has is no change, so the count stays at 1.
  box->SetChecked(true);
  EXPECT_EQ(clicks["box"], 1);
  box->SetPropText("State", "cbGrayed");  // code may gray a box that the user cannot
  EXPECT_EQ(box->State(), cbGrayed);
  EXPECT_EQ(clicks["box"], 2);
  // Going from grayed to unchecked is a change too, although Checked may read the same before and
  // after.
  box->SetChecked(false);
  EXPECT_EQ(clicks["box"], 3);
}

TEST_F(ChoiceFixture, UserClicksStepThroughGrayedOnlyWhenAllowed) {
  auto* box = Add<TCheckBox>(form.get(), "box", 5);
  std::vector<TCheckBoxState> seen;
  // Takes the place of the counting handler from Add and records the state that OnClick sees,
  // which is already the new one.
  box->OnClick = [&](TObject*) { seen.push_back(box->State()); };
  for (int i = 0; i < 3; ++i) InputDispatcher().ClickControl(*box);
  // The box is checked at this point, so the next three clicks give unchecked, grayed, checked.
  // The full cycle runs unchecked, grayed, checked and back.
  box->SetAllowGrayed(true);
  for (int i = 0; i < 3; ++i) InputDispatcher().ClickControl(*box);
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked,  //
                                               cbUnchecked, cbGrayed, cbChecked}));
}

TEST_F(ChoiceFixture, DoubleClickTogglesTwiceAndSpaceOnce) {
  auto* box = Add<TCheckBox>(form.get(), "box", 5);
  // The form point (20, 10) falls inside the box control, which covers x 5 to 104 and y 5 to 21.
  // Both presses count: the box goes on, then off again.
  InputDispatcher().DblClick(*form, 20, 10);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks["box"], 2);
  box->SetFocus();
  InputDispatcher().Key(*form, win::VK_SPACE);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks["box"], 3);
}

TEST_F(ChoiceFixture, DisabledBoxIgnoresTheMouse) {
  auto* box = Add<TCheckBox>(form.get(), "box", 5);
  box->SetEnabled(false);
  InputDispatcher().Click(*form, 20, 10);
  EXPECT_FALSE(box->Checked());
}

TEST_F(ChoiceFixture, PaintedBoxShowsItsTickOnlyWhenChecked) {
  form->SetColor(clWhite);
  auto* box = Add<TCheckBox>(form.get(), "box", 0);
  box->SetCaption("");
  auto boxPixels = [&] {
    // Each call paints on a new surface, so the second picture cannot inherit pixels from the
    // first. The surface is much smaller than the form but still holds the whole box.
    Surface surface(120, 20);
    TCanvas canvas(surface);
    form->PaintTo(canvas, 0, 0);
    // The 13-pixel box lies 1 pixel into the control (at 5, 0), centred in its 17 pixels of height.
    return testing::PixelMap(surface, Bounds(6, 2, 13, 13),
                             {{clWhite, '.'}, {ColorToRGB(clBtnShadow), 's'}, {clBlack, 'k'}});
  };
  std::vector<std::string> empty = {"sssssssssssss"};
  // A 13-pixel square less its top and bottom border rows leaves 11 rows.
  for (int i = 0; i < 11; ++i) empty.push_back("s...........s");
  empty.push_back("sssssssssssss");
  EXPECT_EQ(boxPixels(), empty);
  box->SetChecked(true);
  // The tick covers columns 3 to 9 with two black pixels in each, and is lowest at column 5.
  EXPECT_EQ(boxPixels(), (std::vector<std::string>{
                             "sssssssssssss",
                             "s...........s",
                             "s...........s",
                             "s...........s",
                             "s........k..s",
                             "s.......kk..s",
                             "s..k...kk...s",
                             "s..kk.kk....s",
                             "s...kkk.....s",
                             "s....k......s",
                             "s...........s",
                             "s...........s",
                             "sssssssssssss",
                         }));
}

}  // namespace
}  // namespace vcl
