/*
 * Checks what controls share whatever their kind: layout by alignment and anchors, fonts, colours
 * and enabling passed down from parents, size limits, message handling, properties written as
 * text, z-order, lifetime and coordinates. No form is shown; the tests work on bare controls,
 * usually under a TWinControl held by a Container, which frees it when the test ends. Layout tests
 * place children with Child, change the parent or a sibling, and compare the resulting bounds.
 * They call no layout function, since each change is expected to realign the children at once
 * unless DisableAlign holds that back.
 */
#include "vcl/controls/control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/win_control.h"

namespace vcl {
namespace {

using Container = std::unique_ptr<TWinControl, Freer>;

// The parent is also the owner, so the returned pointer is only borrowed. The alignment is set
// last, after size and parent, because an aligned control keeps part of its given size: alTop
// keeps the height and alLeft the width, while the other values are replaced.
TControl* Child(TWinControl* parent, int left, int top, int width, int height, TAlign align = alNone) {
  auto* c = new TControl(parent);
  c->SetBounds(left, top, width, height);
  c->SetParent(parent);
  c->SetAlign(align);
  return c;
}

// Uses EXPECT, so one call reports every wrong side; the text tells which control and stage
// failed.
void ExpectBounds(const TControl* c, int left, int top, int width, int height, const char* what) {
  EXPECT_EQ(c->Left(), left) << what;
  EXPECT_EQ(c->Top(), top) << what;
  EXPECT_EQ(c->Width(), width) << what;
  EXPECT_EQ(c->Height(), height) << what;
}

TEST(ControlTest, AlignsTopBottomLeftRightThenClientAndAgainAfterAResize) {
  Container parent(new TWinControl(nullptr));
  parent->SetBounds(0, 0, 400, 300);
  // Added in an order other than the one in which they are placed.
  TControl* client = Child(parent.get(), 0, 0, 10, 10, alClient);
  TControl* right = Child(parent.get(), 0, 0, 60, 10, alRight);
  TControl* left = Child(parent.get(), 0, 0, 80, 10, alLeft);
  TControl* bottom = Child(parent.get(), 0, 0, 10, 30, alBottom);
  TControl* top = Child(parent.get(), 0, 0, 10, 50, alTop);

  // Top and bottom take the full width first. Left and right then share the height that remains,
  // 300 - 50 - 30 = 220, and the client control gets the rest of the width, 400 - 80 - 60 = 260.
  ExpectBounds(top, 0, 0, 400, 50, "top");
  ExpectBounds(bottom, 0, 270, 400, 30, "bottom");
  ExpectBounds(left, 0, 50, 80, 220, "left");
  ExpectBounds(right, 340, 50, 60, 220, "right");
  ExpectBounds(client, 80, 50, 260, 220, "client");

  parent->SetBounds(0, 0, 500, 400);
  ExpectBounds(top, 0, 0, 500, 50, "top after resize");
  ExpectBounds(bottom, 0, 370, 500, 30, "bottom after resize");
  ExpectBounds(left, 0, 50, 80, 320, "left after resize");
  ExpectBounds(right, 440, 50, 60, 320, "right after resize");
  ExpectBounds(client, 80, 50, 360, 320, "client after resize");

  // A hidden aligned control gives its space to the others; a new height is honoured.
  top->Hide();
  // With the top strip hidden, the client area starts at 0 and is 400 - 30 = 370 high.
  ExpectBounds(client, 80, 0, 360, 370, "client without top");
  bottom->SetHeight(100);
  ExpectBounds(bottom, 0, 300, 500, 100, "taller bottom");
  ExpectBounds(client, 80, 0, 360, 300, "client above taller bottom");
}

TEST(ControlTest, SameAlignmentIsOrderedByPositionWithPaddingAndMargins) {
  Container parent(new TWinControl(nullptr));
  parent->SetBounds(0, 0, 200, 200);
  parent->Padding().SetBounds(5, 6, 7, 8);
  // As a layout is read: placed first, aligned once at the end.
  parent->DisableAlign();
  // If alignment were on, this control would move to the top edge as soon as it was added and lose
  // the Top of 100 that ranks it. Held back, both keep their positions, and the one at 10 goes
  // first although it was added second.
  TControl* lower = Child(parent.get(), 0, 100, 10, 20, alTop);
  TControl* upper = Child(parent.get(), 0, 10, 10, 30, alTop);
  upper->Margins().SetBounds(1, 2, 3, 4);
  // Margins take up space only while this is set.
  upper->SetAlignWithMargins(true);
  parent->EnableAlign();
  // Inside the padding: x 5..193, y from 6. upper: top 6+2, width 188-1-3; lower below upper's margins.
  ExpectBounds(upper, 6, 8, 184, 30, "upper");
  // The top is 8 + 30 + 4 = 42, counting the lower margin of the control above. The width is the
  // whole padded area, 200 - 5 - 7 = 188.
  ExpectBounds(lower, 5, 42, 188, 20, "lower");
  TControl* fill = Child(parent.get(), 0, 0, 1, 1, alClient);
  // Starts at 42 + 20 = 62 and ends at the bottom padding, 200 - 8 = 192, which leaves a height of
  // 130.
  ExpectBounds(fill, 5, 62, 188, 130, "fill");
}

TEST(ControlTest, DisableAlignDefersLayoutUntilEnabled) {
  Container parent(new TWinControl(nullptr));
  parent->SetBounds(0, 0, 100, 100);
  TControl* fill = Child(parent.get(), 0, 0, 1, 1, alClient);
  parent->DisableAlign();
  parent->SetBounds(0, 0, 300, 200);
  // Still the width from the layout made before alignment was disabled.
  EXPECT_EQ(fill->Width(), 100);
  parent->EnableAlign();
  ExpectBounds(fill, 0, 0, 300, 200, "after EnableAlign");
}

TEST(ControlTest, AnchorsKeepDistancesWhenTheParentIsResized) {
  struct Case {
    TAnchors anchors;
    int left, top, width, height;  // after the parent grows from 200x100 to 300x160
  } cases[] = {
      {{akLeft, akTop}, 20, 10, 40, 30},
      {{akRight, akTop}, 120, 10, 40, 30},
      {{akLeft, akRight, akTop}, 20, 10, 140, 30},
      {{akLeft, akBottom}, 20, 70, 40, 30},
      {{akLeft, akTop, akBottom}, 20, 10, 40, 90},
      {{akRight, akBottom}, 120, 70, 40, 30},
      // Neither side: the centre keeps its proportion (40 of 200 -> 60 of 300).
      {{akTop}, 40, 10, 40, 30},
  };
  // The parent grows by 100 across and 60 down. An anchor on the far side alone moves the child by
  // that amount (20 to 120, 10 to 70), and anchors on both sides stretch it (40 to 140, 30 to 90).
  // With neither side anchored, the centre moves from 40 to 60, so Left becomes 60 - 20 = 40.
  for (const Case& c : cases) {
    Container parent(new TWinControl(nullptr));
    parent->SetBounds(0, 0, 200, 100);
    TControl* child = Child(parent.get(), 20, 10, 40, 30);
    // The anchors are set once parent and child have their first sizes, as those give the
    // distances to keep.
    child->SetAnchors(c.anchors);
    parent->SetBounds(0, 0, 300, 160);
    ExpectBounds(child, c.left, c.top, c.width, c.height, "anchors case");
    // Shrinking back must restore the exact bounds, so that repeated resizing does not make a
    // control drift.
    parent->SetBounds(0, 0, 200, 100);
    ExpectBounds(child, 20, 10, 40, 30, "back to the first size");
  }
}

TEST(ControlTest, DisabledParentDisablesItsChildrenWithoutChangingTheirOwnFlag) {
  Container root(new TWinControl(nullptr));
  auto* panel = new TWinControl(root.get());
  panel->SetParent(root.get());
  TControl* leaf = Child(panel, 0, 0, 10, 10);
  EXPECT_TRUE(leaf->IsEnabled());
  root->SetEnabled(false);
  // Enabled is the control's own flag, while IsEnabled also needs every parent up to the root to
  // be enabled.
  EXPECT_TRUE(leaf->Enabled());
  EXPECT_FALSE(leaf->IsEnabled());
  EXPECT_FALSE(panel->IsEnabled());
  root->SetEnabled(true);
  leaf->SetEnabled(false);
  EXPECT_FALSE(leaf->IsEnabled());
  // Disabling works downwards only: the leaf's flag leaves its parent alone.
  EXPECT_TRUE(panel->IsEnabled());
}

TEST(ControlTest, FontAndColourFlowToChildrenThatFollowTheirParent) {
  Container root(new TWinControl(nullptr));
  auto* panel = new TWinControl(root.get());
  panel->SetParent(root.get());
  TControl* follower = Child(panel, 0, 0, 10, 10);
  TControl* own = Child(panel, 0, 0, 10, 10);
  own->Font().SetName("Arial");  // an own font stops following
  EXPECT_FALSE(own->ParentFont());
  EXPECT_TRUE(follower->ParentFont());

  // Changed after the tree is built, so the new font has to travel from root through panel to the
  // follower.
  root->Font().SetName("微软雅黑");
  root->Font().SetHeight(-14);
  EXPECT_EQ(panel->Font().Name(), "微软雅黑");
  EXPECT_EQ(follower->Font().Name(), "微软雅黑");
  EXPECT_EQ(follower->Font().Height(), -14);
  // A font received from the parent does not count as an own font; otherwise following would end
  // after the first change.
  EXPECT_TRUE(follower->ParentFont());
  EXPECT_EQ(own->Font().Name(), "Arial");

  root->SetColor(clWhite);
  EXPECT_EQ(follower->Color(), clWhite);
  EXPECT_TRUE(follower->ParentColor());
  own->SetColor(clRed);
  EXPECT_FALSE(own->ParentColor());
  root->SetColor(clYellow);
  EXPECT_EQ(follower->Color(), clYellow);
  EXPECT_EQ(own->Color(), clRed);
  // Following again takes the parent's at once.
  own->SetParentColor(true);
  EXPECT_EQ(own->Color(), clYellow);
  // A control put under another parent takes that parent's font.
  Container other(new TWinControl(nullptr));
  other->Font().SetName("Courier");
  // Only the parent changes; panel remains the owner.
  follower->SetParent(other.get());
  EXPECT_EQ(follower->Font().Name(), "Courier");
}

TEST(ControlTest, ConstraintsAndCanResizeLimitTheSize) {
  Container parent(new TWinControl(nullptr));
  TControl* c = Child(parent.get(), 0, 0, 50, 50);
  c->Constraints().SetMinWidth(20);
  c->Constraints().SetMaxHeight(40);
  EXPECT_EQ(c->Height(), 40);  // a new limit applies at once
  // The width of 5 is raised to the minimum of 20, and the height of 100 is cut to the maximum of
  // 40.
  c->SetBounds(0, 0, 5, 100);
  EXPECT_EQ(c->Width(), 20);
  EXPECT_EQ(c->Height(), 40);
  // The handler sees the proposed width and may refuse it. A refusal drops the change instead of
  // trimming it, so after asking for 150 the width is still 20.
  c->OnCanResize = [](TObject*, int& w, int&, bool& resize) { resize = w < 100; };
  c->SetWidth(150);
  EXPECT_EQ(c->Width(), 20);
  int resized = 0;
  c->OnResize = [&](TObject*) { ++resized; };
  c->SetWidth(60);
  c->SetLeft(5);  // a move is no resize
  EXPECT_EQ(c->Width(), 60);
  // Counts only the change to 60, because the handler was attached after the earlier resizes.
  EXPECT_EQ(resized, 1);
}

TEST(ControlTest, MessagesReachHandlersByNumber) {
  class Recorder : public TControl {
  public:
    using TControl::TControl;
    // Records the number and then passes the message on; without the call to the base class no
    // registered handler would run.
    void WndProc(TMessage& m) override {
      seen.push_back(m.Msg);
      TControl::WndProc(m);
    }
    std::vector<win::UINT> seen;
  };
  std::unique_ptr<Recorder, Freer> c(new Recorder(nullptr));
  c->SetMessageHandler(0x8301, [](TMessage& m) { m.Result = static_cast<win::LRESULT>(m.WParam + m.LParam); });
  EXPECT_EQ(c->Perform(0x8301, 40, 2), 42);
  EXPECT_EQ(c->Perform(0x8302, 40, 2), 0);  // no handler: the default answers 0
  // A null handler removes the registration, and the number gets the default answer again.
  c->SetMessageHandler(0x8301, nullptr);
  EXPECT_EQ(c->Perform(0x8301, 40, 2), 0);
  // Messages without a handler pass through WndProc as well, so all three calls are seen.
  EXPECT_EQ(c->seen, (std::vector<win::UINT>{0x8301, 0x8302, 0x8301}));
}

TEST(ControlTest, PublishedPropertiesAsLayoutFilesWriteThem) {
  Container parent(new TWinControl(nullptr));
  parent->SetBounds(0, 0, 100, 100);
  TControl* c = Child(parent.get(), 0, 0, 10, 10);
  // Takes effect at once: the control fills its parent, which is why its width reads 100 below.
  c->SetPropText("Align", "alClient");
  c->SetPropText("Anchors", "[akLeft,akRight]");
  c->SetPropText("Color", "16249840");
  // A dotted name reaches into a sub-object, here the font, and a set is written as a bracketed
  // list.
  c->SetPropText("Font.Style", "[fsBold]");
  c->SetPropText("Font.Charset", "GB2312_CHARSET");
  c->SetPropText("Font.Color", "clWindowText");
  c->SetPropText("Cursor", "crHandPoint");
  c->SetPropText("Margins.Left", "7");
  c->SetPropText("Caption", "标题");
  EXPECT_EQ(c->Align(), alClient);
  EXPECT_EQ(c->Width(), 100);
  EXPECT_EQ(c->Anchors(), (TAnchors{akLeft, akRight}));
  EXPECT_EQ(c->Color(), 16249840);  // 0xF7F2F0
  EXPECT_TRUE(c->Font().Style().Contains(TFontStyle::fsBold));
  EXPECT_EQ(c->Font().Charset(), 134);
  EXPECT_EQ(c->Cursor(), crHandPoint);
  EXPECT_EQ(c->Margins().Left(), 7);
  EXPECT_EQ(c->Caption(), "标题");
  // Colours are read back as they were written here: a plain value as a decimal number, a named
  // one as its constant.
  EXPECT_EQ(c->GetPropText("Color"), "16249840");
  EXPECT_EQ(c->GetPropText("Font.Color"), "clWindowText");
  EXPECT_EQ(c->GetPropText("Anchors"), "[akLeft,akRight]");
  // An unknown name raises an error instead of falling back to a default.
  EXPECT_THROW(c->SetPropText("Align", "alMiddle"), rtl::EConvertError);
  EXPECT_THROW(c->SetPropText("Color", "clPink"), rtl::EConvertError);
}

TEST(ControlTest, CaptionFollowsTheNameWhileTheyAreEqual) {
  Container parent(new TWinControl(nullptr));
  auto* c = new TControl(parent.get());
  c->SetName("Panel1");
  EXPECT_EQ(c->Caption(), "Panel1");
  c->SetName("Panel2");
  EXPECT_EQ(c->Caption(), "Panel2");
  c->SetCaption("Other");
  // The caption no longer equals the old name, so this rename leaves it alone.
  c->SetName("Panel3");
  EXPECT_EQ(c->Caption(), "Other");
}

TEST(ControlTest, ParentChangesAndZOrder) {
  Container a(new TWinControl(nullptr));
  Container b(new TWinControl(nullptr));
  TControl* x = Child(a.get(), 0, 0, 1, 1);
  TControl* y = Child(a.get(), 0, 0, 1, 1);
  // The highest index is the front. x was added first and sits at 0, so coming to the front swaps
  // it with y.
  x->BringToFront();
  EXPECT_EQ(a->Controls(1), x);
  x->SendToBack();
  EXPECT_EQ(a->Controls(0), x);
  // A control may not become its own parent, directly or through a descendant as below, since the
  // tree would then contain a loop.
  EXPECT_THROW(a->SetParent(a.get()), EInvalidOperation);
  auto* inner = new TWinControl(a.get());
  inner->SetParent(a.get());
  EXPECT_THROW(a->SetParent(inner), EInvalidOperation);
  y->SetParent(b.get());
  // x and inner remain after y has left.
  EXPECT_EQ(a->ControlCount(), 2);
  EXPECT_EQ(b->Controls(0), y);
  // A parent frees its children, owned or not; an owner frees what it owns, wherever it is placed.
  class Tracked : public TControl {
  public:
    // Has no owner, so only its parent can free it. The flag belongs to the test and has to
    // outlive the control.
    Tracked(bool* freed) : TControl(nullptr), freed_(freed) {}
    ~Tracked() override { *freed_ = true; }
    bool* freed_;
  };
  bool unownedFreed = false;
  (new Tracked(&unownedFreed))->SetParent(a.get());
  // Frees the unowned control as a child of a, and also y, which a still owns although it now sits
  // in b. b must drop y from its list, hence the count of 0.
  a.reset();
  EXPECT_TRUE(unownedFreed);
  EXPECT_EQ(b->ControlCount(), 0);
}

TEST(ControlTest, ClientAndScreenCoordinates) {
  Container root(new TWinControl(nullptr));
  root->SetBounds(100, 50, 400, 300);
  auto* panel = new TWinControl(root.get());
  panel->SetParent(root.get());
  panel->SetBounds(10, 20, 200, 100);
  TControl* leaf = Child(panel, 3, 4, 10, 10);
  TPoint p = leaf->ClientToScreen({1, 2});
  // The root has no parent, so its own position counts as screen coordinates. Adding the offsets
  // level by level gives (114, 76), and ScreenToClient takes them off again.
  EXPECT_EQ(p.X, 100 + 10 + 3 + 1);
  EXPECT_EQ(p.Y, 50 + 20 + 4 + 2);
  TPoint back = leaf->ScreenToClient(p);
  EXPECT_EQ(back.X, 1);
  EXPECT_EQ(back.Y, 2);
}

}  // namespace
}  // namespace vcl
