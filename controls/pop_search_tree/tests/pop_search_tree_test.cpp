// The searchable drop-down tree: how the loader is called, choosing leaves and branches, typing, choosing
// by value, loaders that loop or give nothing, where the pop-up opens, and how the box is painted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/pop_search_tree/pop_search_tree.h"
#include "grid/virtual_string_tree.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/message.h"
#include "vcl/testing/test_driver.h"
#include "win/system_info.h"

namespace controls {
namespace {

using nlohmann::json;

// 深圳市 > 福田区 > {第一税务所, 第二税务所}; 广州市 without children. Items are filtered by "mc" containing
// the filter, branches kept.
struct OfficeLoader {
  // Filled before any filtering, so a call shows up even when it yields no children.
  std::vector<std::string> calls;  // "parent dm|filter" per call
  // Picks the level by the parent's dm; a null parent gives the empty code and so the top level.
  void operator()(const json* parent, const std::string& filter, json& children) {
    const std::string code = parent ? parent->value("dm", "") : "";
    calls.push_back(code + "|" + filter);
    json all;
    if (code.empty()) all = rtl::ParseJson(R"([{"dm":"4403","mc":"深圳市"},{"dm":"4401","mc":"广州市"}])");
    else if (code == "4403") all = rtl::ParseJson(R"([{"dm":"440304","mc":"福田区"}])");
    else if (code == "440304") all = rtl::ParseJson(R"([{"dm":"44030401","mc":"第一税务所"},{"dm":"44030402","mc":"第二税务所"}])");
    else return;  // no array: no children
    children = json::array();
    for (const json& item : all) {
      // Eight-digit codes such as 44030401 are leaves; the shorter 440304 is a branch and is kept
      // whatever the filter. An empty filter is found in every caption, so it drops nothing.
      const bool leaf = item["dm"].get<std::string>().size() == 8;
      if (!leaf || item["mc"].get<std::string>().find(filter) != std::string::npos) children.push_back(item);
    }
  }
};

// Puts the tree on a panel of a shown form. Tests act through the driver, the input dispatcher or
// the control itself, then compare loader.calls (what was asked) and events (what was chosen).
class PopSearchTreeTest : public ::testing::Test {
protected:
  PopSearchTreeTest() {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, 500, 400);
    panel = vcl::Create<vcl::TPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 500, 400);
    tree = vcl::Create<TPopSearchTree>(form.get());
    tree->SetParent(panel);
    // The panel sits at the form's origin, so (20, 20) is also the box's place in form
    // coordinates; the painting tests count their pixels from it.
    tree->SetBounds(20, 20, 180, 28);
    tree->CaptionKey = "mc";
    tree->ValueKey = "dm";
    // Forwards to the fixture's loader, so a test can clear or read loader.calls between loads.
    tree->TreeLoader = [this](const json* parent, const std::string& filter, json& children) {
      loader(parent, filter, children);
    };
    tree->OnSelectTreeItem = [this](const json* item, const std::string& text) {
      // A selection is logged as "dm:text"; a cleared choice arrives as a null item and is logged
      // as "nil:".
      events.push_back((item ? rtl::JsonMemberText(*item, "dm") : "nil") + ":" + text);
    };
    form->Show();
  }

  TFrmSearchTree& Pop() { return tree->PopForm(); }
  grid::TVirtualStringTree& List() { return Pop().vtList(); }
  // Walks the nodes from the first and returns the first match, or nullptr when no node has the
  // caption, which is how a test shows that a node was filtered out.
  grid::PVirtualNode Node(const std::string& caption) {
    for (grid::PVirtualNode n = List().GetFirst(); n; n = List().GetNext(n)) {
      if (Pop().NodeCaption(n) == caption) return n;
    }
    return nullptr;
  }
  // A click on the node's row, dx pixels right of its expand zone.
  void ClickNode(grid::PVirtualNode node, int dx) {
    // These assertions leave only this helper, not the calling test: a missing node or an empty
    // row is recorded as a failure and the test goes on without the click.
    ASSERT_NE(node, nullptr);
    const vcl::TRect row = List().GetDisplayRect(node);
    ASSERT_FALSE(row.IsEmpty());
    // Each level indents by 18 pixels and the expand zone ends 26 further on. A leaf at level 2 is
    // clicked at 18 * 2 + 26 + 4 = 66 with dx 4, and at 58, still in the zone, with dx -4.
    const int x = List().ColumnRect(0).Left + 18 * List().GetNodeLevel(node) + 26 + dx;
    // Goes by way of the screen from the list's coordinates to the pop-up form's, because the
    // click is dispatched to the form.
    const vcl::TPoint at = Pop().ScreenToClient(List().ClientToScreen({x, (row.Top + row.Bottom) / 2}));
    vcl::InputDispatcher().Click(Pop(), at.X, at.Y);
  }

  vcl::driver::TestDriver driver;
  // Declared before form and so destroyed after it, since the tree's loader lambda refers to it.
  OfficeLoader loader;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  vcl::TPanel* panel = nullptr;
  TPopSearchTree* tree = nullptr;
  std::vector<std::string> events;
};

TEST_F(PopSearchTreeTest, TheLoaderIsCalledOncePerNodeDepthFirstWithOneFilter) {
  tree->LoadTree();
  // One call for the top level and one for each of the five nodes, a node's children coming before
  // its next sibling.
  EXPECT_EQ(loader.calls, (std::vector<std::string>{"|", "4403|", "440304|", "44030401|", "44030402|", "4401|"}));
  EXPECT_EQ(List().TotalCount(), 5u);
  EXPECT_TRUE(List().Expanded(Node("福田区")));

  driver.Click(*tree);
  ASSERT_TRUE(Pop().Visible());
  // Drops the six calls of the first load, so that the next comparison sees only those caused by
  // typing.
  loader.calls.clear();
  driver.Type(Pop().Edit(), "二");
  // 第一税务所 is filtered out of its level and so is never asked for children: one top call and four
  // nodes make five calls.
  EXPECT_EQ(loader.calls, (std::vector<std::string>{"|二", "4403|二", "440304|二", "44030402|二", "4401|二"}));
  EXPECT_EQ(List().TotalCount(), 4u);
  EXPECT_EQ(Node("第一税务所"), nullptr);
}

TEST_F(PopSearchTreeTest, ALeafIsChosenWithItsPathAndABranchOnlyToggles) {
  tree->LoadTree();
  driver.Click(*tree);
  grid::PVirtualNode futian = Node("福田区");
  ClickNode(futian, 4);
  EXPECT_FALSE(List().Expanded(futian));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Pop().Visible());
  // Expands the branch again, because the leaf clicked below needs a row on display.
  ClickNode(futian, 4);
  grid::PVirtualNode second = Node("第二税务所");
  // The path is the captions from the root down to the leaf, joined without a separator.
  EXPECT_EQ(List().GetHint(second, 0), "深圳市福田区第二税务所");
  ClickNode(second, -4);  // inside the expand zone: the tree's own business
  EXPECT_TRUE(events.empty());
  ClickNode(second, 4);
  EXPECT_EQ(events, (std::vector<std::string>{"44030402:深圳市福田区第二税务所"}));
  EXPECT_EQ(tree->Text(), "深圳市福田区第二税务所");
  EXPECT_EQ(tree->Hint(), "深圳市福田区第二税务所");
  // The search edit gets the leaf's own caption, while the box shows the whole path.
  EXPECT_EQ(Pop().Edit().Text(), "第二税务所");
  ASSERT_NE(tree->SelectedItem(), nullptr);
  EXPECT_EQ(tree->SelectedItem()->value("dm", ""), "44030402");
  EXPECT_EQ(Pop().Current()->value("dm", ""), "44030402");
  EXPECT_FALSE(Pop().Visible());
  EXPECT_EQ(loader.calls.size(), 6u);  // showing the caption in the search edit loads nothing
}

TEST_F(PopSearchTreeTest, WithCanSelectBranchABranchIsChosenByItsCaptionAndStaysExpanded) {
  tree->SetCanSelectBranch(true);
  tree->LoadTree();
  // Starting once expanded and once collapsed shows that choosing a branch leaves it expanded
  // rather than toggling it.
  for (bool expandedBefore : {true, false}) {
    driver.Click(*tree);
    grid::PVirtualNode futian = Node("福田区");
    List().SetExpanded(futian, expandedBefore);
    ClickNode(futian, 4);
    EXPECT_EQ(tree->Text(), "福田区");
    EXPECT_TRUE(List().Expanded(futian));
    EXPECT_TRUE(List().Selected(futian));
    // In this mode a leaf's hint is its caption alone, not the path it has by default.
    EXPECT_EQ(List().GetHint(Node("第一税务所"), 0), "第一税务所");
    EXPECT_FALSE(Pop().Visible());
  }
  EXPECT_EQ(events, (std::vector<std::string>{"440304:福田区", "440304:福田区"}));
}

TEST_F(PopSearchTreeTest, TypingClearsTheChoiceBeforeAnyNewOne) {
  tree->LoadTree();
  driver.Click(*tree);
  ClickNode(Node("第一税务所"), 4);
  // The choice closed the pop-up, so it is opened again; the event of that choice is then dropped
  // to leave only what typing causes.
  driver.Click(*tree);
  events.clear();
  driver.Type(Pop().Edit(), " ");
  // The lost choice is reported once, with a null item and an empty text.
  EXPECT_EQ(events, (std::vector<std::string>{"nil:"}));
  EXPECT_EQ(tree->SelectedItem(), nullptr);
  EXPECT_EQ(Pop().Current(), nullptr);
  EXPECT_EQ(tree->Text(), "");
  EXPECT_EQ(tree->Hint(), "");
  EXPECT_EQ(loader.calls.back(), "4401|");  // the filter is trimmed
}

TEST_F(PopSearchTreeTest, ChoosingByValuePicksWithoutClosingAndAnUnknownValueChangesNothing) {
  tree->LoadTree();
  tree->SetText("旧");
  tree->SetSelectedItem(rtl::ParseJson(R"({"dm":"99999999","mc":"别处"})"));
  // The given item is kept as the selected one although no node has its value; it is the text and
  // the events that stay untouched.
  EXPECT_EQ(tree->SelectedItem()->value("mc", ""), "别处");
  EXPECT_EQ(tree->Text(), "旧");
  EXPECT_TRUE(events.empty());

  driver.Click(*tree);
  // The lookup goes by ValueKey, so an object holding only dm is enough to find the node.
  tree->SetSelectedItem(rtl::ParseJson(R"({"dm":"44030401"})"));
  EXPECT_EQ(events, (std::vector<std::string>{"44030401:深圳市福田区第一税务所"}));
  EXPECT_EQ(tree->SelectedItem()->value("mc", ""), "第一税务所");  // the tree's item
  EXPECT_TRUE(Pop().Visible());
  tree->ClearSelectedItem();
  EXPECT_EQ(tree->SelectedItem(), nullptr);
  // Clearing drops the item but leaves the box's text as it was.
  EXPECT_EQ(tree->Text(), "深圳市福田区第一税务所");
}

TEST_F(PopSearchTreeTest, WithoutALoaderOrItemsNothingCanBeChosen) {
  tree->TreeLoader = nullptr;
  // The first pass loads directly, the second through typing in the search edit; both must raise
  // the same error.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (attempt == 0) tree->LoadTree();
      else driver.Type(Pop().Edit(), "a");
      FAIL() << "no error";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), "未设置树加载函数");
    }
  }
  EXPECT_EQ(List().TotalCount(), 0u);
  tree->TreeLoader = [](const json*, const std::string&, json&) {};  // nil at the top level
  tree->LoadTree();
  driver.Click(*tree);
  EXPECT_TRUE(Pop().Visible());
  // A click inside the pop-up where there is no node must not raise a selection.
  vcl::InputDispatcher().Click(Pop(), 100, 100);
  EXPECT_EQ(List().TotalCount(), 0u);
  EXPECT_TRUE(events.empty());
}

TEST_F(PopSearchTreeTest, LoopingLoadersAndOddLevelsEndWithoutHanging) {
  int calls = 0;
  tree->TreeLoader = [&calls](const json*, const std::string&, json& children) {
    ++calls;
    children = rtl::ParseJson(R"([{"dm":"1","mc":"环"}])");  // every node its own parent again
  };
  std::vector<std::string> stops;
  tree->OnLoadStopped() = [&stops](const std::string& text) { stops.push_back(text); };
  tree->LoadTree();
  // The chain has one node per level: one top call and one call for each of the kMaxDepth nodes.
  EXPECT_EQ(calls, TFrmSearchTree::kMaxDepth + 1);  // the level past the limit is asked, not added
  EXPECT_EQ(List().TotalCount(), static_cast<unsigned>(TFrmSearchTree::kMaxDepth));
  EXPECT_EQ(stops, std::vector<std::string>{"树的层级过深，加载中止"});

  tree->TreeLoader = [](const json*, const std::string&, json& children) {
    children = rtl::ParseJson(R"([{"dm":"a","mc":"甲"},{"dm":"b","mc":"乙"}])");  // doubles at every level
  };
  tree->LoadTree();
  // The load stops exactly at the node limit, and the check below expects one more report for the
  // whole load, not one for each node refused.
  EXPECT_EQ(List().TotalCount(), TFrmSearchTree::kMaxNodes);
  EXPECT_EQ(stops.size(), 2u);

  // A tree that ends inside the limits is not reported.
  tree->TreeLoader = [](const json* parent, const std::string&, json& children) {
    if (!parent) children = rtl::ParseJson(R"([{"dm":"a","mc":"甲"}])");
  };
  tree->LoadTree();
  EXPECT_EQ(stops.size(), 2u);

  tree->TreeLoader = [](const json* parent, const std::string&, json& children) {
    // A numeric dm, a bare string, an object without dm and one without mc each still become a
    // node. Below them the loader answers an empty array for items with mc and a string for the
    // others; neither adds children.
    if (!parent) children = rtl::ParseJson(R"([{"dm":5,"mc":"数"},"文字",{"mc":"无值"},{"dm":"e"}])");
    else children = parent->contains("mc") ? json::array() : json("not an array");
  };
  tree->LoadTree();
  ASSERT_EQ(List().TotalCount(), 4u);
  // Node returns only a node whose caption equals the text, so "" can come only from nullptr: the
  // bare string became a node but is not shown as a caption.
  EXPECT_EQ(Pop().NodeCaption(Node("文字")), "");
  // A numeric value is matched too, not just text codes.
  tree->SetSelectedItem(rtl::ParseJson(R"({"dm":5})"));
  EXPECT_EQ(tree->Text(), "数");
}

// Work area 0,0-1920,1040 unless the case says otherwise; the pop-up is 255 x 274, the control 180 x 28.
struct PlacementCase {
  const char* name;
  vcl::TRect work;
  vcl::TPoint control;  // on screen
  vcl::TRect expected;
};

TEST_F(PopSearchTreeTest, ThePopupIsPlacedWithinTheWorkArea) {
  // In "taller than the work area" 200 + 274 passes the bottom at 300, and the 72 below the box is
  // less than the 100 above, so the top moves to -74. The 174 above the work area is cut off,
  // leaving 100 to 200.
  const PlacementCase cases[] = {
      {"room everywhere", {0, 0, 1920, 1040}, {300, 200}, {300, 200, 480, 474}},
      {"at the right edge", {0, 0, 1920, 1040}, {1800, 200}, {1665, 200, 1845, 474}},
      {"left of the work area", {100, 0, 1920, 1040}, {50, 200}, {100, 200, 280, 474}},
      {"near the bottom, more room above", {0, 0, 1920, 1040}, {300, 900}, {300, 626, 480, 900}},
      {"near the bottom, more room below", {0, 0, 1920, 400}, {300, 150}, {300, 150, 480, 400}},
      {"taller than the work area", {0, 100, 1920, 300}, {300, 200}, {300, 100, 480, 200}},
      {"narrower than the pop-up", {0, 0, 200, 1040}, {100, 200}, {0, 200, 180, 474}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(win::SetScreenSize(1920, 1080, {c.work.Left, c.work.Top, c.work.Right, c.work.Bottom}));
    form->SetBounds(0, 0, 500, 400);
    // With the form at 0,0 this is the control's offset from the form's corner; subtracting it
    // from the wanted point puts the control exactly there.
    const vcl::TPoint origin = tree->ClientToScreen({0, 0});
    form->SetBounds(c.control.X - origin.X, c.control.Y - origin.Y, 500, 400);
    ASSERT_EQ(tree->ClientToScreen({0, 0}).X, c.control.X);
    ASSERT_EQ(tree->ClientToScreen({0, 0}).Y, c.control.Y);
    // Gives the pop-up its full size again, since the previous opening left it as wide as the box
    // and perhaps cut in height.
    Pop().SetBounds(0, 0, 255, 274);
    driver.Click(*tree);
    ASSERT_TRUE(Pop().Visible());
    EXPECT_EQ(Pop().BoundsRect(), c.expected);
    Pop().Hide();
  }
  win::SetScreenSize(1920, 1080, {0, 0, 1920, 1040});
}

TEST_F(PopSearchTreeTest, TheBoxIsPaintedInTheColourOfItsStateWithItsTextCut) {
  auto pixel = [&](int x, int y) {
    // Renders the form afresh on each call, so the pixel shows the state at that moment; x and y
    // count from the box's corner.
    vcl::Surface picture = vcl::RenderToSurface(*form);
    return picture.Pixel(20 + x, 20 + y);
  };
  tree->LoadTree();
  EXPECT_EQ(pixel(90, 0), 15263204);
  driver.Click(*tree);
  EXPECT_EQ(tree->FrameColor(), 16418114);  // the open pop-up covers the box
  Pop().Hide();
  EXPECT_EQ(tree->FrameColor(), 16418114);  // the pointer is still over it
  // This point is on the form but outside the box, so the hot state ends.
  vcl::InputDispatcher().MouseMove(*form, 480, 380);
  EXPECT_EQ(tree->FrameColor(), 15263204);
  EXPECT_EQ(pixel(90, 14), vcl::clWhite);
  panel->SetEnabled(false);  // the control's own Enabled stays True
  EXPECT_TRUE(tree->Enabled());
  // The frame follows the parent's disabled state, although the control's own flag has not
  // changed.
  EXPECT_EQ(pixel(90, 0), 3355443);
  EXPECT_EQ(pixel(90, 14), vcl::clWhite);  // only the frame tells a disabled box
  panel->SetEnabled(true);

  // A disabled box keeps its white background and draws its text in the font's colour, not greyed: its
  // text is pixel for pixel the enabled box's (whatever the glyphs of the house font look like).
  tree->SetText("税务局");
  vcl::Surface enabled = vcl::RenderToSurface(*form);
  tree->SetEnabled(false);
  vcl::Surface disabled = vcl::RenderToSurface(*form);
  // Two boxes without any text would also be equal, so inked checks that something was drawn in
  // the compared area.
  bool inked = false, same = true;
  for (int x = 22; x < 20 + 120; ++x) {
    for (int y = 24; y < 44; ++y) {
      inked = inked || disabled.Pixel(x, y) != vcl::clWhite;
      same = same && disabled.Pixel(x, y) == enabled.Pixel(x, y);
    }
  }
  EXPECT_TRUE(inked);
  EXPECT_TRUE(same);
  EXPECT_EQ(disabled.Pixel(20 + 150, 20 + 5), vcl::clWhite);
  tree->SetEnabled(true);
  tree->SetText("");

  // A 4-byte text that does not fit is not drawn at all.
  tree->SetBounds(20, 20, 50, 28);
  tree->SetText("税务");
  vcl::Surface narrow = vcl::RenderToSurface(*form);
  // The scan ends 20 pixels short of the box's right edge and so leaves that strip out of the
  // check.
  for (int x = 22; x < 20 + 50 - 20; ++x) {
    for (int y = 24; y < 44; ++y) ASSERT_EQ(narrow.Pixel(x, y), vcl::clWhite) << x << "," << y;
  }
}

TEST_F(PopSearchTreeTest, TheHotFlagFollowsTheMouseOnlyWhileTheControlIsEnabled) {
  tree->SetEnabled(false);
  // The message is sent straight to the control, so its own check of Enabled is what keeps the
  // flag off.
  tree->Perform(vcl::CM_MOUSEENTER, 0, 0);
  EXPECT_FALSE(tree->Hovered());
  tree->SetEnabled(true);
  tree->Perform(vcl::CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(tree->Hovered());
  tree->SetEnabled(false);
  tree->Perform(vcl::CM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(tree->Hovered());  // left while disabled: still hot
  tree->SetEnabled(true);
  // The flag kept through the disabled time gives the hot frame as soon as the control is enabled
  // again.
  EXPECT_EQ(tree->FrameColor(), 16418114);
  tree->Perform(vcl::CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(tree->Hovered());
}

TEST_F(PopSearchTreeTest, PictureOfTheOpenPopup) {
  tree->LoadTree();
  tree->SetText("国家税务总局深圳市福田区税务局第一税务所");
  vcl::RenderToSurface(*form).SavePng(std::string(M7_BIN_DIR) + "/pop_search_tree_closed.png");
  driver.Click(*tree);
  ASSERT_TRUE(Pop().Visible());
  driver.Type(Pop().Edit(), "税务所");
  // Set again because typing in the search edit clears the box's text.
  tree->SetText("国家税务总局深圳市福田区税务局第一税务所");
  // Takes the pointer away from the box before the picture is drawn.
  vcl::InputDispatcher().MouseMove(*form, 0, 0);
  vcl::Surface picture = vcl::RenderToSurface(*form);
  // The pop-up's corner in form coordinates, since the pixels below are read from the form's
  // picture.
  const vcl::TPoint origin = form->ScreenToClient(Pop().ClientToScreen({0, 0}));
  EXPECT_EQ(picture.Pixel(origin.X + 2, origin.Y + 27), 15263204);  // the separator beside the search edit
  EXPECT_EQ(picture.Pixel(origin.X + 100, origin.Y), 15263204);    // the frame
  picture.SavePng(std::string(M7_BIN_DIR) + "/pop_search_tree.png");
}

}  // namespace
}  // namespace controls
