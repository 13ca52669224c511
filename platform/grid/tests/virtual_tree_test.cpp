#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/virtual_string_tree.h"
#include "grid_test_support.h"
#include "rtl/tests/real_time.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/color.h"
#include "vcl/graphics/surface.h"

namespace grid {
namespace {

using testing::ClickAt;
using testing::Make;

// Nodes of 20 pixels; margin 4 and indent 18, so a node of level L has its button zone at
// x = 4 + 18 L .. 22 + 18 L and its check mark (13 x 13) right after, 3 pixels below its top.
class VirtualTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    tree_ = Make<TVirtualStringTree>();
    tree_->SetBounds(0, 0, 200, 200);
    tree_->SetDefaultNodeHeight(20);
    tree_->OnGetText = [](vcl::TObject*, PVirtualNode node, int, TVSTTextType, std::string& text) {
      text = *std::any_cast<std::string>(&node->Data);
    };
    a_ = tree_->AddChild(nullptr, std::string("A"));
    a1_ = tree_->AddChild(a_, std::string("A1"));
    a2_ = tree_->AddChild(a_, std::string("A2"));
    a21_ = tree_->AddChild(a2_, std::string("A21"));
    b_ = tree_->AddChild(nullptr, std::string("B"));
  }

  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (PVirtualNode n = tree_->GetFirstVisible(); n; n = tree_->GetNextVisible(n)) texts.push_back(tree_->GetText(n, 0));
    return texts;
  }

  testing::Owned<TVirtualStringTree> tree_;
  PVirtualNode a_, a1_, a2_, a21_, b_;
};

TEST_F(VirtualTreeTest, NodesKnowTheirLevelDataAndOrder) {
  EXPECT_EQ(tree_->GetNodeLevel(a_), 0);
  EXPECT_EQ(tree_->GetNodeLevel(a21_), 2);
  EXPECT_EQ(tree_->ChildCount(a_), 2u);
  EXPECT_EQ(tree_->RootNodeCount(), 2u);
  EXPECT_EQ(tree_->TotalCount(), 5u);
  EXPECT_EQ(*tree_->GetNodeData<std::string>(a2_), "A2");
  EXPECT_EQ(tree_->GetNodeData<int>(a2_), nullptr);
  std::vector<PVirtualNode> order;
  for (PVirtualNode n = tree_->GetFirst(); n; n = tree_->GetNext(n)) order.push_back(n);
  EXPECT_EQ(order, (std::vector<PVirtualNode>{a_, a1_, a2_, a21_, b_}));
  EXPECT_EQ(a2_->Index, 1u);
  EXPECT_EQ(tree_->GetNextSibling(a1_), a2_);
  EXPECT_EQ(tree_->GetPreviousSibling(b_), a_);
}

TEST_F(VirtualTreeTest, ExpandingShowsChildrenAndTheButtonToggles) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B"}));
  ClickAt(*tree_, 12, 10);  // A's button
  EXPECT_TRUE(tree_->Expanded(a_));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "A1", "A2", "B"}));
  EXPECT_EQ(tree_->GetNodeAt(100, 45), a2_);
  EXPECT_EQ(tree_->GetNodeAt(100, 65), b_);
  EXPECT_EQ(tree_->GetNodeAt(100, 85), nullptr);
  ClickAt(*tree_, 30, 50);  // A2's button (level 1: x 22..40)
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "A1", "A2", "A21", "B"}));
  tree_->ToggleNode(a_);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B"}));
  tree_->FullExpand();
  EXPECT_EQ(Shown().size(), 5u);
  tree_->FullCollapse();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B"}));
  tree_->SetNodeVisible(a_, false);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"B"}));
}

TEST_F(VirtualTreeTest, HitTestsNameThePartUnderThePoint) {
  tree_->SetExpanded(a_, true);
  tree_->SetCheckType(a1_, ctCheckBox);
  struct Case {
    int x, y;
    PVirtualNode node;
    THitPosition part;
  } cases[] = {
      {12, 10, a_, hiOnItemButton},  {2, 10, a_, hiOnItemIndent},  {12, 30, a1_, hiOnItemIndent},
      {45, 30, a1_, hiOnItemCheckbox}, {80, 30, a1_, hiOnItemLabel}, {80, 150, nullptr, hiNowhere},
  };
  for (const Case& c : cases) {
    THitInfo hit = tree_->GetHitTestInfoAt(c.x, c.y);
    EXPECT_EQ(hit.HitNode, c.node) << c.x << "," << c.y;
    EXPECT_TRUE(hit.HitPositions.Contains(c.part)) << c.x << "," << c.y;
  }
}

// Without root buttons a top-level node starts at the margin and its children's buttons take its indent:
// A's check mark at x 4..17, A2's button at 4..22 and its check mark from 22.
TEST_F(VirtualTreeTest, WithoutRootButtonsEveryLevelMovesOneIndentLeft) {
  tree_->SetOptions({toShowButtons, toHideRootButtons});
  tree_->SetExpanded(a_, true);
  tree_->SetCheckType(a_, ctCheckBox);
  tree_->SetCheckType(a2_, ctCheckBox);
  struct Case {
    int x, y;
    PVirtualNode node;
    THitPosition part;
  } cases[] = {
      {8, 10, a_, hiOnItemCheckbox}, {2, 10, a_, hiOnItemIndent}, {12, 50, a2_, hiOnItemButton},
      {26, 50, a2_, hiOnItemCheckbox}, {80, 50, a2_, hiOnItemLabel},
  };
  for (const Case& c : cases) {
    THitInfo hit = tree_->GetHitTestInfoAt(c.x, c.y);
    EXPECT_EQ(hit.HitNode, c.node) << c.x << "," << c.y;
    EXPECT_TRUE(hit.HitPositions.Contains(c.part)) << c.x << "," << c.y;
  }
  ClickAt(*tree_, 12, 50);
  EXPECT_TRUE(tree_->Expanded(a2_));
}

TEST_F(VirtualTreeTest, RadioButtonsExcludeTheirSiblingsOnly) {
  PVirtualNode radios[3];
  for (int i = 0; i < 3; ++i) {
    radios[i] = tree_->AddChild(b_, std::string("R") + std::to_string(i));
    tree_->SetCheckType(radios[i], ctRadioButton);
  }
  tree_->SetCheckType(a1_, ctRadioButton);
  tree_->SetCheckState(a1_, csCheckedNormal);
  std::vector<PVirtualNode> checked;
  tree_->OnChecked = [&](vcl::TObject*, PVirtualNode node) { checked.push_back(node); };
  tree_->SetCheckState(radios[0], csCheckedNormal);
  tree_->SetExpanded(b_, true);
  // Rows: A 0, B 20, R0 40, R1 60, R2 80; R's mark lies at x 40..52, y top + 3 .. top + 15.
  ClickAt(*tree_, 46, 69);
  EXPECT_EQ(tree_->CheckState(radios[0]), csUncheckedNormal);
  EXPECT_EQ(tree_->CheckState(radios[1]), csCheckedNormal);
  EXPECT_EQ(tree_->CheckState(a1_), csCheckedNormal);  // another parent's group
  ClickAt(*tree_, 46, 69);  // a checked radio stays checked
  EXPECT_EQ(tree_->CheckState(radios[1]), csCheckedNormal);
  EXPECT_EQ(checked, (std::vector<PVirtualNode>{radios[0], radios[1]}));
}

TEST_F(VirtualTreeTest, CheckBoxesToggleOnClick) {
  tree_->SetCheckType(b_, ctCheckBox);
  ClickAt(*tree_, 28, 29);  // B: row 20..40, mark x 22..34
  EXPECT_EQ(tree_->CheckState(b_), csCheckedNormal);
  ClickAt(*tree_, 28, 29);
  EXPECT_EQ(tree_->CheckState(b_), csUncheckedNormal);
}

TEST_F(VirtualTreeTest, ClicksFocusSelectAndReportTheNode) {
  std::vector<PVirtualNode> focused;
  THitInfo clicked;
  tree_->OnFocusChanged = [&](vcl::TObject*, PVirtualNode node, int) { focused.push_back(node); };
  tree_->OnNodeClick = [&](vcl::TObject*, const THitInfo& hit) { clicked = hit; };
  ClickAt(*tree_, 100, 30);
  EXPECT_EQ(tree_->FocusedNode(), b_);
  EXPECT_TRUE(tree_->Selected(b_));
  EXPECT_EQ(clicked.HitNode, b_);
  EXPECT_TRUE(clicked.HitPositions.Contains(hiOnItemLabel));
  ClickAt(*tree_, 100, 10);
  EXPECT_FALSE(tree_->Selected(b_));
  EXPECT_EQ(tree_->GetFirstSelected(), a_);
  EXPECT_EQ(focused, (std::vector<PVirtualNode>{b_, a_}));
}

TEST_F(VirtualTreeTest, DeletingFreesChildrenFirst) {
  std::vector<std::string> freed;
  tree_->OnFreeNode = [&](vcl::TObject*, PVirtualNode node) { freed.push_back(*std::any_cast<std::string>(&node->Data)); };
  tree_->SetFocusedNode(a21_);
  tree_->DeleteNode(a2_);
  EXPECT_EQ(freed, (std::vector<std::string>{"A21", "A2"}));
  EXPECT_EQ(tree_->FocusedNode(), nullptr);
  EXPECT_EQ(tree_->ChildCount(a_), 1u);
  freed.clear();
  tree_->Clear();
  EXPECT_EQ(freed, (std::vector<std::string>{"B", "A1", "A"}));
  EXPECT_EQ(tree_->GetFirst(), nullptr);
}

TEST_F(VirtualTreeTest, DeletingAMiddleNodeRenumbersTheLaterSiblings) {
  PVirtualNode c = tree_->AddChild(nullptr, std::string("C"));
  tree_->DeleteNode(b_);
  EXPECT_EQ(tree_->GetNextSibling(a_), c);
  EXPECT_EQ(tree_->GetPreviousSibling(c), a_);
  EXPECT_EQ(c->Index, 1u);
}

TEST_F(VirtualTreeTest, NullAndForeignNodesRaiseAndLeaveTheTreeAlone) {
  auto other = Make<TVirtualStringTree>();
  PVirtualNode foreign = other->AddChild(nullptr, std::string("X"));
  PVirtualNode foreignChild = other->AddChild(foreign, std::string("X1"));
  for (PVirtualNode node : {PVirtualNode{nullptr}, foreign, foreignChild}) {
    EXPECT_THROW(tree_->SetCheckState(node, csCheckedNormal), EGridError);
    EXPECT_THROW(tree_->SetCheckType(node, ctCheckBox), EGridError);
    EXPECT_THROW(tree_->CheckState(node), EGridError);
    EXPECT_THROW(tree_->DeleteNode(node), EGridError);
  }
  EXPECT_THROW(tree_->AddChild(foreign), EGridError);
  EXPECT_THROW(tree_->SetExpanded(foreign, true), EGridError);
  EXPECT_THROW(tree_->SetFocusedNode(foreignChild), EGridError);
  EXPECT_EQ(tree_->TotalCount(), 5u);
  EXPECT_EQ(tree_->GetFirst(), a_);
  EXPECT_EQ(other->TotalCount(), 2u);
  try {
    tree_->DeleteNode(foreign);
  } catch (const EGridError& e) {
    EXPECT_STREQ(e.what(), "The node is not a node of this tree");
  }
}

// Removing nodes one by one from the end renumbers no sibling: 200,000 nodes go in a second or less, where
// renumbering all siblings on every delete took minutes, beyond the hang guard.
TEST_F(VirtualTreeTest, ShrinkingAndClearingTakeLinearTime) {
  int freed = 0;
  tree_->OnFreeNode = [&](vcl::TObject*, PVirtualNode) { ++freed; };
  const rtl::testing::Stopwatch real;
  tree_->SetRootNodeCount(200000);
  tree_->SetTopNode(tree_->GetLastChild(nullptr));
  tree_->SetRootNodeCount(10);
  EXPECT_EQ(tree_->RootNodeCount(), 10u);
  EXPECT_EQ(freed, 200000 - 10);
  EXPECT_EQ(tree_->TopNode(), tree_->GetLastChild(nullptr));
  tree_->SetRootNodeCount(200000);
  tree_->Clear();
  EXPECT_EQ(tree_->GetFirst(), nullptr);
  EXPECT_LT(real.ElapsedMs(), rtl::testing::kHangGuardMs);
}

TEST_F(VirtualTreeTest, AHeaderPushesNodesDownAndColumnsShareTheWidth) {
  tree_->Header().SetHeight(30);
  tree_->Header().SetOptions({hoVisible});
  tree_->Header().AddColumn().SetWidth(80);
  tree_->Header().AddColumn().SetWidth(50);
  tree_->Header().AddColumn().SetWidth(60);
  tree_->Header().Column(1).SetVisible(false);
  THitInfo hit = tree_->GetHitTestInfoAt(100, 35);
  EXPECT_EQ(hit.HitNode, a_);
  EXPECT_EQ(hit.HitColumn, 2);  // column 1 hidden: column 2 spans 80..140
  EXPECT_EQ(tree_->ColumnRect(2).Left, 80);
  THitInfo header = tree_->GetHitTestInfoAt(10, 5);
  EXPECT_TRUE(header.HitPositions.Contains(hiOnHeader));
  EXPECT_EQ(header.HitNode, nullptr);
  EXPECT_EQ(tree_->GetDisplayRect(b_), (vcl::TRect{0, 50, 200, 70}));
}

TEST_F(VirtualTreeTest, EachShownCellIsHandedOverAfterItsText) {
  tree_->Header().AddColumn().SetWidth(120);
  tree_->Header().AddColumn().SetWidth(80);
  std::vector<std::string> painted;
  tree_->OnAfterCellPaint = [&](vcl::TObject*, vcl::TCanvas& canvas, PVirtualNode node, int column,
                                const vcl::TRect& cell) {
    canvas.Brush().SetColor(vcl::clRed);
    canvas.FillRect(cell);
    painted.push_back(tree_->GetText(node, 0) + ":" + std::to_string(column) + "@" + std::to_string(cell.Left) + "," +
                      std::to_string(cell.Top) + "-" + std::to_string(cell.Right) + "," + std::to_string(cell.Bottom));
  };
  vcl::Surface surface(tree_->Width(), tree_->Height());
  vcl::TCanvas canvas(surface);
  tree_->PaintTo(canvas, 0, 0);
  EXPECT_EQ(painted, (std::vector<std::string>{"A:0@0,0-120,20", "A:1@120,0-200,20", "B:0@0,20-120,40",
                                               "B:1@120,20-200,40"}));
  EXPECT_EQ(surface.Pixel(150, 30), vcl::clRed);  // drawn over the cell
}

TEST_F(VirtualTreeTest, ManyNodesScrollIntoView) {
  tree_->SetRootNodeCount(1000);
  PVirtualNode last = tree_->GetLastChild(nullptr);
  tree_->ScrollIntoView(last);
  vcl::TRect rect = tree_->GetDisplayRect(last);
  EXPECT_EQ(rect, (vcl::TRect{0, 180, 183, 200}));  // the last of ten shown rows, beside the scroll bar
}

// Twenty top-level nodes of 20 in 100: a page is five nodes and the last top node is the 16th (index 15).
// The vertical bar lies at 183..200, its track 17..83 (66) with a thumb 66 * 100 / 400 = 16 long that
// travels 50 pixels over 300.
TEST_F(VirtualTreeTest, TheScrollBarsArrowsTrackThumbAndTheWheelMoveTheTopNode) {
  tree_->OnGetText = nullptr;
  tree_->SetBounds(0, 0, 200, 100);
  tree_->SetRootNodeCount(20);
  int nodeClicks = 0;
  tree_->OnNodeClick = [&](vcl::TObject*, const THitInfo&) { ++nodeClicks; };
  auto topIndex = [this] {
    int i = 0;
    for (PVirtualNode n = tree_->GetFirstVisible(); n != tree_->TopNode(); n = tree_->GetNextVisible(n)) ++i;
    return i;
  };
  EXPECT_EQ(tree_->ClientRect(), (vcl::TRect{0, 0, 183, 100}));
  EXPECT_TRUE(tree_->ScrollBarParts(vcl::sbHorizontal).track.IsEmpty());  // the tree does not scroll sideways
  struct Step {
    int y;
    int top;
  } steps[] = {
      {90, 1},  // down arrow
      {5, 0},   // up arrow
      {60, 5},  // track below the thumb (17..33): a page
      {75, 10},  // below the thumb at 33..49
      {75, 15},  // below the thumb at 50..66: the last page
      {90, 15},  // no further
      {20, 10},  // track above the thumb (67..83)
  };
  for (const Step& s : steps) {
    ClickAt(*tree_, 191, s.y);
    EXPECT_EQ(topIndex(), s.top) << "at " << s.y;
  }
  EXPECT_EQ(nodeClicks, 0);
  EXPECT_EQ(tree_->FocusedNode(), nullptr);

  // The thumb (50..66) taken 5 pixels in and dragged past either end.
  testing::MouseDownAt(*tree_, 191, 55);
  testing::MoveTo(*tree_, 191, 99);
  EXPECT_EQ(topIndex(), 15);
  testing::MoveTo(*tree_, 191, 0);
  EXPECT_EQ(topIndex(), 0);
  tree_->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(191, 0));

  auto wheel = [this](int delta) {
    return tree_->Perform(win::WM_MOUSEWHEEL, win::MAKEWPARAM(0, static_cast<uint16_t>(delta)), 0);
  };
  EXPECT_EQ(wheel(-120), 1);
  EXPECT_EQ(topIndex(), 3);
  wheel(-480);
  EXPECT_EQ(topIndex(), 15);
  wheel(120);
  EXPECT_EQ(topIndex(), 12);

  // Painted: nodes stop at the bar, whose arrows are faces and whose thumb is darker than its track.
  vcl::Surface surface(200, 100);
  vcl::TCanvas canvas(surface);
  tree_->PaintTo(canvas, 0, 0);
  EXPECT_EQ(surface.Pixel(178, 50), vcl::ColorToRGB(vcl::clWindow));
  EXPECT_EQ(surface.Pixel(186, 97), vcl::ColorToRGB(vcl::clBtnFace));  // in the down arrow, clear of its chevron
  // Top 12 is 240 pixels in: the thumb starts 50 * 240 / 300 = 40 down the track, at 57..73.
  EXPECT_EQ(surface.Pixel(191, 65), vcl::RGB(0xCD, 0xCD, 0xCD));
  EXPECT_EQ(surface.Pixel(191, 40), vcl::ColorToRGB(vcl::clBtnFace));

  // When the nodes fit there is no bar, and the wheel is left to the parent.
  tree_->SetRootNodeCount(3);
  EXPECT_EQ(tree_->ClientRect(), (vcl::TRect{0, 0, 200, 100}));
  EXPECT_EQ(wheel(-120), 0);
}

}  // namespace
}  // namespace grid
