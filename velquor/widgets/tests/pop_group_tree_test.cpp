// The group selector: loading the tree to the level limit, searching by words, keys, choosing with the mouse,
// the "none" entry, selecting by id, a failing load, and names cut to the box.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/kit_colors.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/tests/ink.h"
#include "grid/virtual_string_tree.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/message.h"
#include "vcl/kernel/virtual_keys.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/widgets/check_list.h"
#include "velquor/widgets/group_tree_form.h"
#include "velquor/widgets/group_levels.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/widgets/pop_tree.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/widgets/wide_text_fit.h"
#include "win/messages.h"

namespace velquor {
namespace {

using testing::MemoryGroupService;

// The fixture puts an in-memory group service behind the selector and gives it a shown form to
// live on. A test seeds its groups, calls MakeSelector, then drives the drop-down with clicks and
// keys and reads the tree, the box text and the recorded events. Groups seeded after the tree has
// loaded appear once ReloadTree runs.
class PopGroupTreeTest : public ::testing::Test {
protected:
  PopGroupTreeTest() {
    // Registered before any selector exists, so that its loads find this service.
    services.library->Register(common::IGroupService::IID, groups.Get());
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, 500, 400);
    form->Show();
  }
  // 销售部 > 华南区(a b) > 深圳组 > 福田小队 > 一班; 研发部 > 平台组(ab); 财务部
  void SeedCompanyTree() {
    // Seed returns the new group's id, which becomes the parent argument of the next level. The
    // ids are kept because the tests compare events and id paths with them.
    sales = groups->Seed("销售部");
    south = groups->Seed("华南区 a b", sales);
    shenzhen = groups->Seed("深圳组", south);
    futian = groups->Seed("福田小队", shenzhen);
    groups->Seed("一班", futian);
    rd = groups->Seed("研发部");
    platform = groups->Seed("平台组 b a", rd);
    groups->Seed("财务部");
  }
  TPopGroupTree& MakeSelector() {
    // The form owns the selector, so the fixture keeps a plain pointer and must not free it.
    selector = vcl::Create<TPopGroupTree>(form.get());
    selector->SetParent(form.get());
    selector->SetBounds(20, 20, 180, 28);
    // Each change is logged as "previous>new", with -1 for no group: choosing id 7 first would
    // give "-1>7".
    selector->OnSelectionChange = [this](int previousId, int newId) {
      events.push_back(std::to_string(previousId) + ">" + std::to_string(newId));
    };
    return *selector;
  }
  grid::TVirtualStringTree& Tree() { return selector->PopForm().vstGroup(); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // The walk goes depth first, a parent before its children, so the list shows the order of the
    // tree as well as its contents.
    for (grid::PVirtualNode n = Tree().GetFirst(); n; n = Tree().GetNext(n)) {
      names.push_back(selector->PopForm().NodeGroup(n)->Name);
    }
    return names;
  }
  grid::PVirtualNode Node(const std::string& name) {
    for (grid::PVirtualNode n = Tree().GetFirst(); n; n = Tree().GetNext(n)) {
      if (selector->PopForm().NodeGroup(n)->Name == name) return n;
    }
    return nullptr;
  }
  std::string MatchName() {
    grid::PVirtualNode match = selector->PopForm().CurrentMatch();
    return match ? selector->PopForm().NodeGroup(match)->Name : "(none)";
  }
  void TypeSearch(const std::string& text) { driver.Type(selector->PopForm().EdtUserInput(), text); }
  void Press(uint16_t key) { driver.PressKey(selector->PopForm(), key); }
  // A click on the node's row at x (tree coordinates).
  void ClickNode(grid::PVirtualNode node, int x) {
    // A row outside the view has no usable rectangle, so the node is scrolled in first. The
    // assertion below leaves just this helper when it fails; the calling test goes on.
    Tree().ScrollIntoView(node);
    const vcl::TRect row = Tree().GetDisplayRect(node);
    ASSERT_FALSE(row.IsEmpty());
    selector->PopForm().ClickAt(x, (row.Top + row.Bottom) / 2);
  }

  velquor::testing::ViewServices services;
  rtl::ComPtr<MemoryGroupService> groups = rtl::MakeCom<MemoryGroupService>();
  vcl::driver::TestDriver driver;
  // Declared after the services, the groups and the driver, so it is destroyed before them and the
  // selector it owns never outlives the service it reads.
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TPopGroupTree* selector = nullptr;
  std::vector<std::string> events;
  int sales = 0, south = 0, shenzhen = 0, futian = 0, rd = 0, platform = 0;
};

// The rule lives in the box every drop-down shares: each kind keeps it.
TEST_F(PopGroupTreeTest, EveryDropDownBoxHoversOnlyWhileEnabled) {
  MakeSelector();
  std::vector<controls::TDropDownBox*> boxes = {selector};
  // The casts give both elements the same pointer type, which the braced list needs to be deduced.
  for (controls::TDropDownBox* box : {static_cast<controls::TDropDownBox*>(vcl::Create<TPopTree>(form.get())),
                                      static_cast<controls::TDropDownBox*>(vcl::Create<TCheckList>(form.get()))}) {
    box->SetParent(form.get());
    box->SetBounds(20, 60, 180, 28);
    boxes.push_back(box);
  }
  for (controls::TDropDownBox* box : boxes) {
    const std::string kind = box->ClassType().ClassName();
    box->SetEnabled(false);
    box->Perform(vcl::CM_MOUSEENTER, 0, 0);
    EXPECT_FALSE(box->Hovered()) << kind;
    EXPECT_EQ(box->FrameColor(), box->DisableColor()) << kind;
    box->SetEnabled(true);
    box->Perform(vcl::CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(box->Hovered()) << kind;
    // A leave that arrives while the box is disabled is ignored, so the hover set before survives
    // until a leave reaches the enabled box.
    box->SetEnabled(false);
    box->Perform(vcl::CM_MOUSELEAVE, 0, 0);
    box->SetEnabled(true);
    EXPECT_TRUE(box->Hovered()) << kind << ": left while disabled, still hot";
    box->Perform(vcl::CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(box->Hovered()) << kind;
  }
}

// "请选择" and a chosen group's name are both drawn in the control's font colour, not in the prompt grey:
// grey text on the white box never comes near the dark colour, whatever the house font's glyphs look like.
TEST_F(PopGroupTreeTest, TheNoneTextAndAChosenGroupAreDrawnInTheControlsFontColour) {
  SeedCompanyTree();
  MakeSelector();
  // The whole form is rendered, so the selector's corner is taken through screen coordinates into
  // the form's own. The rectangle then stays 2 pixels inside the left, top and bottom edges of the
  // 28 pixel high box.
  const vcl::TPoint origin = form->ScreenToClient(selector->ClientToScreen({0, 0}));
  const vcl::TRect text{origin.X + 2, origin.Y + 2, origin.X + 150, origin.Y + 26};
  // The form is rendered afresh on each call, so the second check sees the chosen group's name and
  // not the earlier picture.
  const auto textOf = [&](vcl::TColor color) {
    return controls::HasTextInk(vcl::RenderToSurface(*form), text, color, vcl::clWhite);
  };
  EXPECT_EQ(selector->Text(), "请选择");
  EXPECT_EQ(selector->Font().Color(), controls::kEditTextColor);
  EXPECT_TRUE(textOf(controls::kEditTextColor));
  selector->SelectGroupById(rd);
  EXPECT_EQ(selector->Text(), "研发部");
  EXPECT_TRUE(textOf(controls::kEditTextColor));
}

TEST_F(PopGroupTreeTest, ACompanyWithoutGroupsHasOnlyTheNoneEntryAndStillOpens) {
  MakeSelector();
  EXPECT_EQ(Names(), std::vector<std::string>{"请选择"});
  EXPECT_EQ(selector->Text(), "请选择");
  EXPECT_EQ(selector->SelectedGroupId(), -1);
  EXPECT_EQ(selector->Width(), 180);
  EXPECT_EQ(vcl::Application->HintHidePause(), 13000);
  driver.Click(*selector);
  ASSERT_TRUE(selector->PopForm().Visible());
  // The pop-up is wider than its 180 pixel box, and its top meets the box's lower edge, 28 pixels
  // below the origin.
  EXPECT_EQ(selector->PopForm().Width(), 200);
  EXPECT_EQ(selector->PopForm().Top(), selector->ClientToScreen({0, 0}).Y + 28);
  EXPECT_TRUE(selector->PopForm().EdtUserInput().Enabled());
  EXPECT_EQ(selector->FrameColor(), selector->FocusBorderColor());
  // A second click on the box closes the pop-up, and its search edit is disabled with it.
  driver.Click(*selector);
  EXPECT_FALSE(selector->PopForm().Visible());
  EXPECT_FALSE(selector->PopForm().EdtUserInput().Enabled());
}

TEST_F(PopGroupTreeTest, LevelsBelowTheLimitAreNotLoaded) {
  SeedCompanyTree();
  MakeSelector();
  // Three levels: 福田小队 (level 3) and below stay out.
  EXPECT_EQ(Names(), (std::vector<std::string>{"请选择", "销售部", "华南区 a b", "深圳组", "研发部", "平台组 b a", "财务部"}));
  EXPECT_TRUE(Tree().Expanded(Node("销售部")));
  // The new limit takes effect with the reload; setting it alone does not add nodes to the loaded
  // tree.
  selector->PopForm().MaxGroupLevel = kFiveLevelMaxGroupLevel;
  selector->ReloadTree();
  EXPECT_NE(Node("福田小队"), nullptr);
  EXPECT_NE(Node("一班"), nullptr);
  // The hint keeps a record of the texts it showed, so the loading message can be checked after
  // the reload has already hidden it.
  EXPECT_EQ(services.host.platform->WaitHint().shown.front(), "正在加载分组信息...");
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

// Both conditions must hold: the application is M8 in either letter case and the area is 4403. The
// M7 and 4401 rows each break one of them.
TEST(GroupLevelsTest, FiveLevelsOnlyForTheShenzhenApplication) {
  struct LevelCase {
    const char* app;
    const char* area;
    bool five;
  };
  for (const LevelCase& c : {LevelCase{"M8", "4403", true}, LevelCase{"m8", "4403", true},
                             LevelCase{"M7", "4403", false}, LevelCase{"M8", "4401", false},
                             LevelCase{"", "", false}}) {
    EXPECT_EQ(IsFiveLevelGroups(c.app, c.area), c.five) << c.app << "/" << c.area;
  }
}

TEST_F(PopGroupTreeTest, EveryTypedWordMustBeInTheNameAndKeysWalkTheMatchesWithoutWrapping) {
  SeedCompanyTree();
  MakeSelector();
  driver.Click(*selector);
  // Words match in any order, so "a b" finds both "华南区 a b" and "平台组 b a". Down and Right go to
  // the next match, Up and Left to the previous one, and both ends hold.
  TypeSearch("a b");
  EXPECT_EQ(MatchName(), "华南区 a b");
  EXPECT_TRUE(Tree().Selected(Node("华南区 a b")));
  EXPECT_EQ(selector->PopForm().TypedText(), "a b");
  Press(vcl::VK_DOWN);
  EXPECT_EQ(MatchName(), "平台组 b a");
  Press(vcl::VK_RIGHT);  // no further match: stays
  EXPECT_EQ(MatchName(), "平台组 b a");
  Press(vcl::VK_UP);
  EXPECT_EQ(MatchName(), "华南区 a b");
  Press(vcl::VK_LEFT);
  EXPECT_EQ(MatchName(), "华南区 a b");
  // Esc drops the typed text and the match first; the pop-up itself stays open.
  Press(win::VK_ESCAPE);
  EXPECT_EQ(selector->PopForm().TypedText(), "");
  EXPECT_EQ(MatchName(), "(none)");
  EXPECT_TRUE(selector->PopForm().Visible());

  TypeSearch("   ");  // spaces only: no words, no match
  EXPECT_EQ(MatchName(), "(none)");
  Press(vcl::VK_DELETE);
  // Words are looked for as parts of the name, not as whole words. "研发部" and "财务部" contain "部" but
  // lack "销", so "销售部" alone matches.
  TypeSearch("部 销");
  EXPECT_EQ(MatchName(), "销售部");
  Press(win::VK_RETURN);
  EXPECT_FALSE(selector->PopForm().Visible());
  EXPECT_EQ(selector->Text(), "销售部");
  // A single event shows that walking through the matches reports nothing; the choice made by
  // Enter does.
  EXPECT_EQ(events, std::vector<std::string>{"-1>" + std::to_string(sales)});
}

TEST_F(PopGroupTreeTest, WithoutAMatchEnterChoosesTheFirstHighlightedGroupIfAny) {
  SeedCompanyTree();
  MakeSelector();
  driver.Click(*selector);
  TypeSearch("不存在");
  EXPECT_EQ(MatchName(), "(none)");
  // The highlight is cleared so that Enter first meets nothing but the "none" entry, which it must
  // not accept.
  Tree().ClearSelection();
  Tree().SetSelected(Node("请选择"), true);  // the "none" entry has no id
  Press(win::VK_RETURN);
  EXPECT_TRUE(selector->PopForm().Visible());
  EXPECT_TRUE(events.empty());
  // Now a real group is highlighted, and Enter takes it although the search text still matches
  // nothing.
  Tree().SetSelected(Node("研发部"), true);
  Press(win::VK_RETURN);
  EXPECT_FALSE(selector->PopForm().Visible());
  ASSERT_NE(selector->SelectedGroup(), nullptr);
  EXPECT_EQ(selector->SelectedGroup()->Id, rd);
}

TEST_F(PopGroupTreeTest, ChoosingBuildsTheIdPathAndTheNoneEntryClearsWithoutAnEvent) {
  SeedCompanyTree();
  MakeSelector();
  driver.Click(*selector);
  grid::PVirtualNode node = Node("深圳组");
  // The click lands 72 pixels from the left: two levels of 18 pixels indent, the 26 pixel expand
  // zone and 10 more to reach the name.
  ClickNode(node, Tree().ColumnRect(0).Left + 18 * 2 + 26 + 10);
  ASSERT_NE(selector->SelectedGroup(), nullptr);
  // The path runs from the root to the chosen group with a comma before and after every id, so ids
  // 1, 2 and 3 would give ",1,2,3,".
  EXPECT_EQ(selector->SelectedGroup()->IdPath,
            "," + std::to_string(sales) + "," + std::to_string(south) + "," + std::to_string(shenzhen) + ",");
  EXPECT_EQ(selector->Text(), "销售部-华南区 a b-深圳组");
  EXPECT_EQ(selector->SelectedGroupId(), shenzhen);
  EXPECT_FALSE(selector->PopForm().Visible());

  // The new caption renames the tree's first node and is also the text the box falls back to when
  // the choice is cleared.
  selector->SetNullGroupCaption("无");
  EXPECT_EQ(Names().front(), "无");
  driver.Click(*selector);
  ClickNode(Node("无"), 40);
  // The "none" entry drops the group and its text but leaves SelectedGroupId as it was and sends
  // no event. Code that asks whether a group is chosen must therefore look at SelectedGroup.
  EXPECT_EQ(selector->SelectedGroup(), nullptr);
  EXPECT_EQ(selector->Text(), "无");
  EXPECT_EQ(selector->SelectedGroupId(), shenzhen);  // kept
  EXPECT_EQ(events, std::vector<std::string>{"-1>" + std::to_string(shenzhen)});
}

TEST_F(PopGroupTreeTest, AClickOnABranchsExpandZoneOnlyTogglesIt) {
  SeedCompanyTree();
  MakeSelector();
  driver.Click(*selector);
  grid::PVirtualNode branch = Node("研发部");
  const int left = Tree().ColumnRect(0).Left;
  // "研发部" is a root node without indent, so the zone's edge can be hit exactly: offset 26 still
  // toggles the branch, 27 already chooses the group.
  ClickNode(branch, left + 26);  // on the expand zone: no choice
  EXPECT_TRUE(selector->PopForm().Visible());
  EXPECT_TRUE(events.empty());
  ClickNode(branch, left + 27);
  EXPECT_EQ(events, std::vector<std::string>{"-1>" + std::to_string(rd)});
  EXPECT_FALSE(selector->PopForm().Visible());
}

TEST_F(PopGroupTreeTest, SelectByIdSurvivesAReloadAndClearSelectionForgetsTheChoice) {
  SeedCompanyTree();
  MakeSelector();
  // Selecting by id works without opening the pop-up and highlights the node in the tree too.
  selector->SelectGroupById(platform);
  EXPECT_EQ(selector->Text(), "研发部-平台组 b a");
  EXPECT_TRUE(Tree().Selected(Node("平台组 b a")));
  groups->Seed("新组");
  selector->ReloadTree();
  EXPECT_NE(Node("新组"), nullptr);
  ASSERT_NE(selector->SelectedGroup(), nullptr);
  EXPECT_EQ(selector->SelectedGroup()->Id, platform);
  selector->SelectGroupById(9999);  // no such node: nothing chosen anew
  EXPECT_EQ(selector->SelectedGroup()->Id, platform);
  // Unlike a click on the "none" entry, this also resets the id to -1.
  selector->ClearSelection();
  EXPECT_EQ(selector->SelectedGroup(), nullptr);
  EXPECT_EQ(selector->SelectedGroupId(), -1);
  EXPECT_EQ(selector->Text(), "请选择");
}

TEST_F(PopGroupTreeTest, TheMatchIsCentredAndTheWheelScrollsOneNodeWithinTheEnds) {
  // Numbers are padded to two digits so that each name searched for matches one node; an unpadded
  // "组2" would also be found in "组20".
  for (int number = 1; number <= 40; ++number) groups->Seed((number < 10 ? "组0" : "组") + std::to_string(number));
  MakeSelector();
  driver.Click(*selector);
  TFrmGroupTree& pop = selector->PopForm();
  // Rows are 26 pixels high and the division drops a partly visible one.
  const int rows = Tree().ClientHeight() / 26;
  // At least five rows are needed for the first case: the middle row is then 2 or lower down, so
  // "组02", at index 2, stays in place without scrolling.
  ASSERT_GT(rows, 4);
  auto rowOf = [&](grid::PVirtualNode node) { return Tree().GetDisplayRect(node).Top / 26; };
  struct MatchCase {
    const char* typed;
    int row;  // of the match, counted from the top row
  };
  // The 41 nodes: "请选择", then 组01 to 组40.
  for (const MatchCase& c : {MatchCase{"组02", 2}, MatchCase{"组20", (rows - 1) / 2}, MatchCase{"组40", rows - 1}}) {
    // Pressed before each search so that the words of the previous round take no part in the next.
    Press(vcl::VK_DELETE);
    TypeSearch(c.typed);
    ASSERT_EQ(MatchName(), c.typed);
    EXPECT_EQ(rowOf(pop.CurrentMatch()), c.row) << c.typed;
  }
  vcl::RenderToPng(pop, M7_BIN_DIR "/group_tree_last_match.png");

  // The wheel call takes form coordinates, so the tree's middle is converted by way of the screen.
  const vcl::TPoint middle = Tree().ClientToScreen({Tree().ClientWidth() / 2, Tree().ClientHeight() / 2});
  const vcl::TPoint at = pop.ScreenToClient(middle);
  auto topName = [&] { return pop.NodeGroup(Tree().TopNode())->Name; };
  struct WheelCase {
    const char* top;
    int delta;
    std::string after;
  };
  // "请选择" has index 0, so a group's number equals its index among the 41 nodes. With 10 rows the
  // last page starts at "组31".
  const int lastTopNumber = 41 - rows;  // the last full page
  const std::string lastTop = (lastTopNumber < 10 ? "组0" : "组") + std::to_string(lastTopNumber);
  // One wheel message moves one node whatever its size: -240 goes no further than -120. At the
  // first node and on the last page nothing moves.
  for (const WheelCase& c : {WheelCase{"组10", -120, "组11"}, WheelCase{"组10", 120, "组09"},
                             WheelCase{"组10", -240, "组11"}, WheelCase{"请选择", 120, "请选择"},
                             WheelCase{lastTop.c_str(), -120, lastTop}}) {
    // The top is set anew for each case, so no case depends on where the one before it stopped.
    Tree().SetTopNode(Node(c.top));
    vcl::InputDispatcher().MouseWheel(pop, at.X, at.Y, c.delta);
    EXPECT_EQ(topName(), c.after) << c.top << " " << c.delta;
  }
}

TEST_F(PopGroupTreeTest, AFailingReadPropagatesWithTheFormAndHintSetRight) {
  MakeSelector();
  vcl::Application->SetMainForm(form.get());
  // Failure is switched on after the selector is made, so the explicit reload is the call that
  // throws.
  groups->FailReads(true);
  EXPECT_THROW(selector->ReloadTree(), rtl::Exception);
  EXPECT_TRUE(form->Enabled());
  // Application is shared by all tests and would otherwise keep a pointer to a form that is freed
  // with the fixture.
  vcl::Application->SetMainForm(nullptr);
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

TEST(WideTextFitTest, LongTextsAreCutByHalvingToFitBesideTheEllipsis) {
  vcl::TBitmap bitmap(10, 10);
  vcl::TCanvas& canvas = bitmap.Canvas();
  canvas.Font().SetName("微软雅黑");
  canvas.Font().SetSize(11);
  const std::string name = "销售部-华南区-深圳组-福田小队-一班-很长很长的名字";
  const int whole = canvas.TextWidth(name);
  EXPECT_EQ(FitWideText(canvas, name, whole, false), name);
  // The last argument forces a cut even at the full width, where the line above returned the name
  // unchanged.
  const std::string forced = FitWideText(canvas, name, whole, true);
  EXPECT_NE(forced, name);
  EXPECT_EQ(forced.substr(forced.size() - 3), "...");
  for (int width : {whole / 2, whole / 3, 60}) {
    const std::string cut = FitWideText(canvas, name, width, false);
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LE(canvas.TextWidth(cut), width) << width;
    // rfind with position 0 tests for a prefix: what stands before the dots must be the unchanged
    // beginning of the name.
    EXPECT_EQ(name.rfind(cut.substr(0, cut.size() - 3), 0), 0u) << cut;
  }
  // Two dots' width cannot hold the ellipsis, so the result is empty and not a clipped "...".
  EXPECT_EQ(FitWideText(canvas, name, canvas.TextWidth(".."), false), "");
  EXPECT_EQ(FitWideText(canvas, "长", canvas.TextWidth("..."), true), "...");  // one character: no prefix
}

}  // namespace
}  // namespace velquor
