/*
 * Checks how two panels place their children: the grid panel sizes columns and rows and puts a
 * child into a cell, and the flow panel lays children out one after another and wraps them. The
 * helpers build a frameless panel, add children of a given size and replace or read the grid's
 * cell sizes. Adding, hiding, resizing or freeing a child makes the panel lay out again, so the
 * tests change one thing and compare exact pixels.
 */
#include "vcl/controls/grid_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vcl/controls/flow_panel.h"

namespace vcl {
namespace {

// A frameless panel, so that cells start at the panel's edge.
template <class Panel>
std::unique_ptr<Panel, Freer> MakePanel(int width, int height) {
  std::unique_ptr<Panel, Freer> panel(vcl::Create<Panel>(nullptr));
  panel->SetBevelOuter(bvNone);
  panel->SetBounds(0, 0, width, height);
  return panel;
}

TControl* AddChild(TWinControl* parent, int width, int height) {
  auto* c = new TControl(parent);
  // The size is set before the parent, so the panel already has it when the child joins and is
  // laid out.
  c->SetBounds(0, 0, width, height);
  c->SetParent(parent);
  return c;
}

void SetCells(TCellCollection& cells, std::initializer_list<std::pair<TSizeStyle, double>> specs) {
  // A new grid panel already has two columns and two rows, which must go before the given ones are
  // added.
  cells.Clear();
  for (auto [style, value] : specs) {
    TCellItem& item = cells.Add();
    item.SetSizeStyle(style);
    item.SetValue(value);
  }
}

std::vector<int> Sizes(TCellCollection& cells) {
  std::vector<int> sizes;
  for (int i = 0; i < cells.Count(); ++i) sizes.push_back(cells.Items(i).Size());
  return sizes;
}

TEST(GridPanelTest, AbsoluteAndAutoColumnsComeFirstAndPercentagesShareTheRest) {
  auto panel = MakePanel<TGridPanel>(301, 100);
  // 301 - 50 = 251 shared 25:25:50 -> 62, 62, 125, and the last takes the 2 pixels rounding left
  SetCells(panel->ColumnCollection(),
           {{ssAbsolute, 50}, {ssPercent, 25}, {ssPercent, 25}, {ssPercent, 50}});
  SetCells(panel->RowCollection(), {{ssPercent, 1}, {ssPercent, 3}});  // scaled to 25% and 75%
  EXPECT_EQ(Sizes(panel->ColumnCollection()), (std::vector<int>{50, 62, 62, 127}));
  EXPECT_EQ(Sizes(panel->RowCollection()), (std::vector<int>{25, 75}));

  // An automatic row is as tall as its tallest control; a row of nothing but zero shares splits evenly.
  SetCells(panel->RowCollection(), {{ssAuto, 0}, {ssPercent, 0}, {ssPercent, 0}});
  // Both children land in the automatic row, in columns 0 and 1, so the taller one sets its
  // height: 21. The other 79 pixels split into 39 and 40, the last row taking the odd one.
  TControl* tall = AddChild(panel.get(), 10, 21);
  TControl* other = AddChild(panel.get(), 10, 5);
  EXPECT_EQ(panel->ControlCollection().Items(0).Row(), 0);
  EXPECT_EQ(panel->ControlCollection().Items(1).Row(), 0);
  EXPECT_EQ(Sizes(panel->RowCollection()), (std::vector<int>{21, 39, 40}));
  other->SetHeight(30);
  EXPECT_EQ(Sizes(panel->RowCollection()), (std::vector<int>{30, 35, 35}));
  // Column 2 starts after 50 + 62 = 112 and is 62 wide; row 1 starts at 30 and is 35 high.
  EXPECT_EQ(panel->CellRect(2, 1), (TRect{112, 30, 174, 65}));
  tall->Hide();  // hidden controls do not size their row
  EXPECT_EQ(Sizes(panel->RowCollection()), (std::vector<int>{30, 35, 35}));
  // With no visible control left the automatic row shrinks to 0 and the two others share the full
  // 100.
  other->Hide();
  EXPECT_EQ(Sizes(panel->RowCollection()), (std::vector<int>{0, 50, 50}));
}

TEST(GridPanelTest, ChildrenTakeFreeCellsRowByRowAndAreCentredThere) {
  auto panel = MakePanel<TGridPanel>(200, 100);  // 2 x 2 cells of 100 x 50
  std::vector<TControl*> children;
  for (int i = 0; i < 4; ++i) children.push_back(AddChild(panel.get(), 20, 10));
  // Centred in a cell of 100 x 50: (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20.
  EXPECT_EQ(children[0]->BoundsRect(), (TRect{40, 20, 60, 30}));
  EXPECT_EQ(children[1]->BoundsRect(), (TRect{140, 20, 160, 30}));
  EXPECT_EQ(children[2]->BoundsRect(), (TRect{40, 70, 60, 80}));
  // The panel has emptied the anchors of the child it took in; a child with no anchors is centred
  // both ways.
  EXPECT_TRUE(children[0]->Anchors().Empty());

  // A full grid grows by a row like the last; the rows share the height again.
  TControl* fifth = AddChild(panel.get(), 20, 10);
  ASSERT_EQ(panel->RowCollection().Count(), 3);
  EXPECT_EQ(Sizes(panel->RowCollection()), (std::vector<int>{33, 33, 34}));
  const TControlItem& item = panel->ControlCollection().Items(4);
  EXPECT_EQ(item.Control(), fifth);
  EXPECT_EQ(item.Column(), 0);
  EXPECT_EQ(item.Row(), 2);

  // A control that leaves the panel frees its cell for the next one.
  children[1]->SetParent(nullptr);
  EXPECT_EQ(panel->ControlCollection().IndexOf(children[1]), -1);
  EXPECT_TRUE(panel->CellIsEmpty(1, 0));
  TControl* next = AddChild(panel.get(), 20, 10);
  EXPECT_EQ(panel->ControlCollection().Items(panel->ControlCollection().IndexOf(next)).Column(), 1);
  children[1]->Free();

  // Without growing, the last free cell (1, 2) is taken and then no more.
  panel->SetExpandStyle(emFixedSize);
  // The grid has 2 x 3 = 6 cells and five children are left in it, so this one fills it and the
  // next has nowhere to go.
  TControl* last = AddChild(panel.get(), 5, 5);
  EXPECT_FALSE(panel->CellIsEmpty(1, 2));
  EXPECT_EQ(panel->ControlCollection().ControlItems(1, 2)->Control(), last);
  EXPECT_THROW(AddChild(panel.get(), 5, 5), EGridPanelException);
}

TEST(GridPanelTest, AnchorsAlignmentAndSpansPlaceAControlInItsCells) {
  auto panel = MakePanel<TGridPanel>(200, 100);
  auto* c = new TControl(panel.get());
  c->SetBounds(0, 0, 30, 20);
  panel->AddControl(c, 1, 1);  // cell (100, 50, 200, 100)
  ASSERT_EQ(c->Parent(), panel.get());
  struct Case {
    TAnchors anchors;
    TRect expected;
  } cases[] = {{{akLeft, akTop}, {100, 50, 130, 70}},
               {{akRight, akBottom}, {170, 80, 200, 100}},
               {{akLeft, akRight, akTop, akBottom}, {135, 65, 165, 85}},
               {{akRight}, {170, 65, 200, 85}}};
  // An anchor on one side pulls the control to that edge of the cell. Both opposite sides, or
  // neither, centre it without stretching: 100 + (100 - 30) / 2 = 135 and 50 + (50 - 20) / 2 = 65.
  for (const Case& k : cases) {
    c->SetAnchors(k.anchors);
    panel->Realign();
    EXPECT_EQ(c->BoundsRect(), k.expected);
  }
  // Alignment overrides the anchors: the control spans the cell's width and keeps its height of 20
  // at the bottom.
  c->SetAlign(alBottom);
  EXPECT_EQ(c->BoundsRect(), (TRect{100, 80, 200, 100}));

  TControlItem& item = panel->ControlCollection().Items(0);
  item.SetColumn(0);
  // Columns 0 and 1 together now give the control the rectangle from 0 to 200.
  item.SetColumnSpan(2);
  c->SetAlign(alClient);
  EXPECT_EQ(c->BoundsRect(), (TRect{0, 50, 200, 100}));
  c->SetAlign(alNone);
  c->SetBounds(0, 0, 500, 20);  // wider than its cells: cut to them
  // The width of 500 is cut to 200, while the height of 20 fits and is centred: 50 + (50 - 20) / 2
  // = 65.
  EXPECT_EQ(c->BoundsRect(), (TRect{0, 65, 200, 85}));
  EXPECT_THROW(panel->AddControl(new TControl(panel.get()), 5, 0), EGridPanelException);
}

TEST(GridPanelTest, RowAndColumnPropertiesAreSetByName) {
  auto panel = MakePanel<TGridPanel>(100, 100);
  TCellItem& column = panel->ColumnCollection().Items(0);
  column.SetPropText("SizeStyle", "ssAbsolute");
  column.SetPropText("Value", "30");
  // The second column still has a percentage, so it takes the 70 pixels left by the fixed 30.
  EXPECT_EQ(Sizes(panel->ColumnCollection()), (std::vector<int>{30, 70}));
  EXPECT_THROW(column.SetValue(-1), rtl::EConvertError);
  panel->SetPropText("ExpandStyle", "emAddColumns");
  EXPECT_EQ(panel->ExpandStyle(), emAddColumns);
}

TEST(FlowPanelTest, ChildrenFlowInTheirOrderAndWrapAtTheFarEdge) {
  auto panel = MakePanel<TFlowPanel>(200, 50);
  TControl* a = AddChild(panel.get(), 80, 20);
  TControl* b = AddChild(panel.get(), 80, 30);
  TControl* c = AddChild(panel.get(), 80, 10);
  struct Case {
    TFlowStyle style;
    bool autoWrap;
    TPoint a, b, c;
  } cases[] = {
      {fsLeftRightTopBottom, true, {0, 0}, {80, 0}, {0, 30}},
      {fsLeftRightTopBottom, false, {0, 0}, {80, 0}, {160, 0}},
      {fsRightLeftTopBottom, true, {120, 0}, {40, 0}, {120, 30}},
      {fsLeftRightBottomTop, true, {0, 30}, {80, 20}, {0, 10}},
      {fsTopBottomLeftRight, true, {0, 0}, {0, 20}, {80, 0}},
      {fsBottomTopRightLeft, true, {120, 30}, {120, 0}, {40, 40}},
  };
  // Left to right, a and b use 160 of 200, so c wraps to below the taller b, at 30; without
  // wrapping it stays at 160 and runs past the edge. From the bottom up, the children stand on the
  // line's lower edge: a at 50 - 20 = 30, b at 50 - 30 = 20, and c on the next line at 20 - 10 =
  // 10. Top to bottom, a and b fill the 50 exactly and c starts a new column at 80.
  for (const Case& k : cases) {
    panel->SetFlowStyle(k.style);
    panel->SetAutoWrap(k.autoWrap);
    EXPECT_EQ((TPoint{a->Left(), a->Top()}), k.a) << k.style;
    EXPECT_EQ((TPoint{b->Left(), b->Top()}), k.b) << k.style;
    EXPECT_EQ((TPoint{c->Left(), c->Top()}), k.c) << k.style;
  }
  panel->SetFlowStyle(fsLeftRightTopBottom);
  // The order is now c, a, b. The first line is as tall as a, so b wraps to a top of 20.
  panel->SetControlIndex(c, 0);
  EXPECT_EQ(panel->GetControlIndex(c), 0);
  EXPECT_EQ((TPoint{a->Left(), b->Left()}), (TPoint{80, 0}));  // b wrapped under c and a
  EXPECT_EQ(b->Top(), 20);
  b->Hide();
  // c now takes 3 + 80 + 3 = 86 pixels of the line, which is where a starts.
  c->SetAlignWithMargins(true);  // margins of 3 around c
  EXPECT_EQ((TPoint{c->Left(), c->Top()}), (TPoint{3, 3}));
  EXPECT_EQ(a->Left(), 86);
  // Freeing c removes it from the order as well, so a moves up to index 0 and to the left edge.
  c->Free();
  EXPECT_EQ(panel->GetControlIndex(a), 0);
  EXPECT_EQ(a->Left(), 0);
}

}  // namespace
}  // namespace vcl
