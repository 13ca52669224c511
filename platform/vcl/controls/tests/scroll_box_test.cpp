/*
 * Checks how a scroll box turns child bounds into scroll ranges and how a splitter resizes the
 * panel beside it. The scroll tests change a position, a property or the wheel, then read both the
 * bar and the children's Top, since scrolling shows up as moved children. Wheel turns and splitter
 * drags enter through the form's input dispatcher, so routing to the right control is covered too.
 * Each fixture shows its form after building the tree, and the raw control pointers rely on that
 * form staying alive.
 */
#include "vcl/controls/scroll_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/splitter.h"

namespace vcl {
namespace {

// A 100 x 100 scroll box at (10, 10) of a form, holding a control that reaches down to 280.
class ScrollBoxFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(0, 0, 300, 300);
    box = Add<TScrollBox>(form.get(), 10, 10, 100, 100);
    low = Add<TControl>(box, 0, 250, 50, 30);
    form->Show();
  }

  // The form is the owner whatever the parent is, so a control nested in the box is still tied to
  // the fixture's form. The parent is set before the bounds because left and top count from that
  // parent.
  template <class C>
  C* Add(TWinControl* parent, int left, int top, int width, int height) {
    C* c = new C(form.get());
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
  }

  std::unique_ptr<TForm, Freer> form;
  TScrollBox* box;
  TControl* low;
};

TEST_F(ScrollBoxFixture, TheRangeFollowsTheChildrenAndThePositionStaysWithinIt) {
  TControlScrollBar& vert = box->VertScrollBar();
  // The range is the far edge of the child: 250 + 30 = 280 down and 0 + 50 = 50 across. Only 280
  // exceeds the 100 pixels available, so only the vertical bar shows.
  EXPECT_EQ(vert.Range(), 280);
  EXPECT_EQ(box->HorzScrollBar().Range(), 50);
  EXPECT_TRUE(vert.IsScrollBarVisible());
  EXPECT_FALSE(box->HorzScrollBar().IsScrollBarVisible());
  vert.SetPosition(1000);
  EXPECT_EQ(vert.Position(), 180);  // 280 - 100
  // Top is the place in the visible area, not in the content: 250 - 180 = 70.
  EXPECT_EQ(low->Top(), 70);
  vert.SetPosition(-5);
  EXPECT_EQ(vert.Position(), 0);
  EXPECT_EQ(low->Top(), 250);
  box->HorzScrollBar().SetPosition(20);  // nothing to scroll across
  EXPECT_EQ(low->Left(), 0);

  // Shrinking the content pulls the position back.
  vert.SetPosition(180);
  // Top reads 70 here because the box is scrolled by 180. Setting 20 therefore means 200 in the
  // content, and 200 + 30 = 230. The largest position falls to 230 - 100 = 130, which puts the
  // control back at 200 - 130 = 70.
  low->SetTop(low->Top() - 50);  // now ends at 230 of the content
  EXPECT_EQ(vert.Range(), 230);
  EXPECT_EQ(vert.Position(), 130);
  EXPECT_EQ(low->Top(), 70);
}

TEST_F(ScrollBoxFixture, AlignedChildrenSitOnTheScrolledContent) {
  TControl* header = Add<TControl>(box, 0, 0, 10, 20);
  header->SetAlign(alTop);
  EXPECT_EQ(header->BoundsRect(), (TRect{0, 0, 83, 20}));  // the vertical bar takes 17
  box->VertScrollBar().SetPosition(40);
  // An aligned child is laid out at the content's top edge, not the visible one, so it scrolls
  // away with the rest.
  EXPECT_EQ(header->Top(), -40);
  EXPECT_EQ(low->Top(), 210);
}

TEST_F(ScrollBoxFixture, ScrollInViewBringsAControlJustInsideWithTheMargin) {
  TControl* top = Add<TControl>(box, 0, 0, 10, 10);
  // The control ends at 280, so the smallest scroll that shows it whole is 280 - 100 = 180. The
  // child at the content's top then stands at -180.
  box->ScrollInView(low);
  EXPECT_EQ(box->VertScrollBar().Position(), 180);
  EXPECT_EQ(low->Top(), 70);
  EXPECT_EQ(top->Top(), -180);
  box->VertScrollBar().SetMargin(5);
  box->ScrollInView(top);
  EXPECT_EQ(box->VertScrollBar().Position(), 0);  // 180 - 180 - 5, kept at 0
  box->ScrollInView(low);
  // The end of the control plus the margin must fit: 280 + 5 - 100 = 185. With a range of 280 the
  // position would have stopped at 180.
  EXPECT_EQ(box->VertScrollBar().Position(), 185);  // the margin grew the range to 285 as well
  // A later layout keeps the scrolled places.
  box->Realign();
  // 250 - 185 = 65. A layout that took the scrolled Top values for content places would shift the
  // children again on each pass.
  EXPECT_EQ(low->Top(), 65);
  box->ScrollInView(form.get());  // not inside: nothing
  EXPECT_EQ(box->VertScrollBar().Position(), 185);
}

TEST_F(ScrollBoxFixture, TheWheelScrollsThreeIncrementsANotchAndOtherwisePassesOn) {
  int formWheel = 0;
  // The form's handler runs only for turns the box does not use, so its counter tells scrolling
  // apart from passing on.
  form->OnMouseWheel = [&](TObject*, TShiftState, int, int, int, bool& handled) {
    ++formWheel;
    handled = true;
  };
  InputDispatcher().MouseWheel(*form, 50, 50, -120);
  EXPECT_EQ(box->VertScrollBar().Position(), 24);  // 3 x 8
  // A notch is 120, and negative turns scroll down. Two notches add 2 x 24 to the earlier 24,
  // giving 72, and the three notches up that follow take exactly 72 away.
  InputDispatcher().MouseWheel(*form, 50, 50, -240);
  EXPECT_EQ(box->VertScrollBar().Position(), 72);
  InputDispatcher().MouseWheel(*form, 50, 50, 360);
  EXPECT_EQ(box->VertScrollBar().Position(), 0);
  EXPECT_EQ(formWheel, 0);
  // The position is 0 at this point, so Top equals the content place and the control ends at 40,
  // well inside the box.
  low->SetTop(10);  // everything fits
  InputDispatcher().MouseWheel(*form, 50, 50, -120);
  EXPECT_EQ(box->VertScrollBar().Position(), 0);
  EXPECT_EQ(formWheel, 1);
}

TEST_F(ScrollBoxFixture, ScrollBarsAreSetByName) {
  // AutoScroll goes off first so that the range is the fixed 500 and not the 280 the child would
  // give.
  box->SetPropText("AutoScroll", "False");
  box->SetPropText("VertScrollBar.Range", "500");
  box->SetPropText("VertScrollBar.Position", "120");
  EXPECT_EQ(box->VertScrollBar().Position(), 120);
  EXPECT_EQ(low->Top(), 130);
  box->SetPropText("VertScrollBar.Visible", "False");
  // Hiding the bar also gives up its scroll position, which brings the child back from 130 to 250.
  EXPECT_EQ(box->VertScrollBar().Position(), 0);
  EXPECT_EQ(low->Top(), 250);
}

// A 300 x 100 form: a panel at the left (100 wide), a splitter beside it, a client panel.
class SplitterFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(0, 0, 300, 100);
    left = new TPanel(form.get());
    left->SetParent(form.get());
    left->SetBounds(0, 0, 100, 100);
    left->SetAlign(alLeft);
    splitter = new TSplitter(form.get());
    splitter->SetParent(form.get());
    // The splitter is placed at the panel's right edge, so the panel is the neighbour it resizes.
    // Its alignment is not set here: the tests rely on the default one.
    splitter->SetLeft(100);
    // Each entry is the panel's width at the time of the event, so the list shows both how often
    // the splitter reported a move and what it had done by then.
    splitter->OnMoved = [this](TObject*) { moves.push_back(left->Width()); };
    auto* client = new TPanel(form.get());
    client->SetParent(form.get());
    client->SetAlign(alClient);
    form->Show();
  }

  // Drags the splitter's middle by dx, in steps of 10.
  void Drag(int dx) {
    // The start is read once, before the button goes down, because the splitter itself may move
    // during the drag.
    int x = splitter->Left() + 1, y = 50;
    InputDispatcher().MouseDown(*form, x, y);
    // dx must be a multiple of 10, or step passes it without ever being equal and the loop does
    // not end. The loop stops short of dx, and the move after it makes the last step: -20 gives
    // moves at 0, -10 and -20.
    for (int step = 0; step != dx; step += dx > 0 ? 10 : -10) InputDispatcher().MouseMove(*form, x + step, y);
    InputDispatcher().MouseMove(*form, x + dx, y);
    InputDispatcher().MouseUp(*form, x + dx, y);
  }

  std::unique_ptr<TForm, Freer> form;
  TPanel* left;
  TSplitter* splitter;
  std::vector<int> moves;
};

TEST_F(SplitterFixture, DraggingResizesTheNeighbourOnRelease) {
  ASSERT_EQ(splitter->FindControl(), left);
  Drag(50);
  EXPECT_EQ(left->Width(), 150);
  EXPECT_EQ(splitter->Left(), 150);
  // Six mouse moves lead to a single event, since the default style resizes when the button is
  // released.
  EXPECT_EQ(moves, (std::vector<int>{150}));
  splitter->SetResizeStyle(rsUpdate);
  moves.clear();
  Drag(-20);
  EXPECT_EQ(left->Width(), 130);
  // With rsUpdate the panel follows the mouse: 150 - 10 = 140, then 130. Neither the first move,
  // at offset 0, nor the release adds an entry.
  EXPECT_EQ(moves, (std::vector<int>{140, 130}));
}

TEST_F(SplitterFixture, TheNeighbourAndTheRestKeepMinSizeAndAutoSnapCloses) {
  splitter->SetAutoSnap(false);
  Drag(-90);
  // 100 - 90 would leave 10, so the default minimum of 30 holds while snapping is off.
  EXPECT_EQ(left->Width(), 30);
  Drag(500);  // 300 - 3 (splitter) - 30 (rest): 267
  EXPECT_EQ(left->Width(), 267);
  splitter->SetAutoSnap(true);
  Drag(-500);
  // With snapping on, a drag below the minimum closes the panel to 0 where it would otherwise stop
  // at 30.
  EXPECT_EQ(left->Width(), 0);
  splitter->SetMinSize(10);
  Drag(40);  // a closed neighbour opens again from the splitter
  EXPECT_EQ(left->Width(), 40);
  splitter->SetAlign(alNone);
  // Without an alignment the splitter has no side on which to look for a neighbour.
  EXPECT_EQ(splitter->FindControl(), nullptr);
}

}  // namespace
}  // namespace vcl
