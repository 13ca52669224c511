// The drop-down tree and the check list: opening, choosing a node by its text, the path text, the checked
// texts, the cut caption, and loaders and lists that give bad JSON.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "controls/nuv_check_box.h"
#include "grid/virtual_string_tree.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/testing/test_driver.h"
#include "vcl/graphics/text_layout.h"
#include "velquor/widgets/check_list.h"
#include "velquor/widgets/pop_tree.h"

namespace velquor {
namespace {

using nlohmann::json;

// 广东省 > 深圳市 > {福田区, 南山区}; 北京市 without children.
void LoadRegions(const json* parent, json& children) {
  // A null parent asks for the roots. The code "11" falls through to the last branch and gets an
  // empty array, so 北京市 becomes a leaf at the top level, while 广东省 reaches down two more levels.
  const std::string code = parent ? parent->value("dm", "") : "";
  if (code.empty()) children = rtl::ParseJson(R"([{"dm":"44","mc":"广东省"},{"dm":"11","mc":"北京市"}])");
  else if (code == "44") children = rtl::ParseJson(R"([{"dm":"4403","mc":"深圳市"}])");
  else if (code == "4403") children = rtl::ParseJson(R"([{"dm":"440304","mc":"福田区"},{"dm":"440305","mc":"南山区"}])");
  else children = json::array();
}

// The form is declared after the driver and so is destroyed first, while the driver still exists.
// Controls made by Place are owned by the form, which is why the derived fixtures keep them as raw
// pointers and never free them.
class PickerFixture : public ::testing::Test {
protected:
  PickerFixture() {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, 500, 400);
    form->Show();
  }
  // The 180 by 28 size is relied on below: the pop-up's top is checked at 28 under the control's
  // origin, and the frame is sampled at 90, half the width.
  template <class T>
  T* Place() {
    T* control = vcl::Create<T>(form.get());
    control->SetParent(form.get());
    control->SetBounds(20, 20, 180, 28);
    return control;
  }

  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
};

// Each choice is recorded as code, colon and text. The colon is added even when both parts are
// empty, so an empty reported means that the callback has not run.
struct PopTreeTest : PickerFixture {
  PopTreeTest() {
    tree = Place<TPopTree>();
    tree->OnSelectTreeItem = [this](const json& node, const std::string& text) {
      reported = node.value("dm", "") + ":" + text;
    };
  }
  grid::TVirtualStringTree& List() { return tree->PopForm().vtList(); }
  // Gives the first node in tree order with this text, or null when there is none. The texts in
  // the sample tree are unique, so the first match is the only one.
  grid::PVirtualNode Node(const std::string& text) {
    for (grid::PVirtualNode n = List().GetFirst(); n; n = List().GetNext(n)) {
      if (tree->PopForm().NodeText(n) == text) return n;
    }
    return nullptr;
  }
  // A click on the node's row at x, within the open pop-up.
  void ClickNode(grid::PVirtualNode node, int x) {
    // The row is scrolled into view before its rectangle is read, because the click needs a
    // position inside the window. A node under a collapsed parent has no row, so its parents have
    // to be expanded first. The assertion below leaves only this helper; the calling test runs on.
    List().ScrollIntoView(node);
    const vcl::TRect row = List().GetDisplayRect(node);
    ASSERT_FALSE(row.IsEmpty());
    vcl::InputDispatcher().Click(tree->PopForm(), x, (row.Top + row.Bottom) / 2);
  }
  // Each level moves the text 18 to the right: level 0 gives 30, level 1 gives 48 and level 2
  // gives 66. The last 4 put the click just inside the text instead of on its edge.
  int TextX(grid::PVirtualNode node) { return List().GetNodeLevel(node) * 18 + 26 + 4; }

  TPopTree* tree = nullptr;
  std::string reported;
};

TEST_F(PopTreeTest, WithoutALoaderOrRootsItDoesNotOpen) {
  // Caught by hand instead of with EXPECT_THROW, because the message itself is compared.
  try {
    tree->LoadTree(nullptr, "mc");
    FAIL() << "no error";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "未设置树加载函数");
  }
  tree->LoadTree([](const json*, json& children) { children = json::array(); }, "mc");
  driver.Click(*tree);
  EXPECT_FALSE(tree->PopForm().Visible());
}

TEST_F(PopTreeTest, ALeafIsChosenByItsTextWithItsPathAndBranchesOnlyExpand) {
  tree->LoadTree(LoadRegions, "mc");
  // Two roots, one city and two districts. The count is complete before the pop-up is opened, so
  // LoadTree has already asked the loader for the lower levels.
  EXPECT_EQ(List().TotalCount(), 5u);
  driver.Click(*tree);
  ASSERT_TRUE(tree->PopForm().Visible());
  // The pop-up is wider than its 180 control, and its top lies exactly on the control's lower
  // edge.
  EXPECT_EQ(tree->PopForm().Width(), 200);
  EXPECT_EQ(tree->PopForm().Top(), tree->ClientOrigin().Y + 28);

  grid::PVirtualNode gd = Node("广东省");
  ClickNode(gd, TextX(gd));
  EXPECT_TRUE(List().Expanded(gd));
  EXPECT_EQ(reported, "");  // a branch is not a choice
  grid::PVirtualNode sz = Node("深圳市");
  // This click expands the city, without which 福田区 would have no row for the clicks further down.
  ClickNode(sz, TextX(sz));
  grid::PVirtualNode ft = Node("福田区");
  EXPECT_EQ(List().GetHint(ft, 0), "广东省深圳市福田区");

  // At level 2 the text click is at 66, so this one lands at 60, short of the text. It neither
  // reports a choice nor closes the pop-up.
  ClickNode(ft, TextX(ft) - 6);  // the leaf's expand area
  EXPECT_EQ(reported, "");
  EXPECT_TRUE(tree->PopForm().Visible());
  ClickNode(ft, TextX(ft));
  EXPECT_EQ(reported, "440304:广东省深圳市福田区");
  EXPECT_EQ(tree->Text(), "广东省深圳市福田区");
  EXPECT_EQ(tree->Hint(), "广东省深圳市福田区");
  ASSERT_NE(tree->Data(), nullptr);
  EXPECT_EQ(tree->Data()->value("dm", ""), "440304");
  EXPECT_FALSE(tree->PopForm().Visible());
  tree->ClearData();
  EXPECT_EQ(tree->Data(), nullptr);
}

TEST_F(PopTreeTest, WithCanSelectBranchABranchIsChosenByItsOwnText) {
  // With this set, one click does three things that were separate for a branch before: it expands
  // the node, selects it and closes the pop-up with a report.
  tree->SetCanSelectBranch(true);
  tree->LoadTree(LoadRegions, "mc");
  driver.Click(*tree);
  grid::PVirtualNode gd = Node("广东省");
  ClickNode(gd, TextX(gd));
  EXPECT_EQ(reported, "44:广东省");
  EXPECT_TRUE(List().Expanded(gd));
  EXPECT_TRUE(List().Selected(gd));
  EXPECT_FALSE(tree->PopForm().Visible());
}

TEST_F(PopTreeTest, BadLoaderAnswersAreSkippedAndALoopingLoaderIsAnError) {
  tree->LoadTree(
      [](const json* parent, json& children) {
        // Of the four roots, 1 and "x" are not objects and are dropped. The object without "mc"
        // stays as a node with empty text, which leaves two. Asked for children, the loader
        // answers with a string, and that counts as having none.
        children = parent ? json("not an array") : rtl::ParseJson(R"([1,"x",{"dm":"1"},{"dm":"2","mc":"有名"}])");
      },
      "mc");
  ASSERT_EQ(List().TotalCount(), 2u);
  EXPECT_EQ(tree->PopForm().NodeText(List().GetFirst()), "");
  EXPECT_EQ(tree->PopForm().PathText(List().GetLastChild(nullptr)), "有名");

  int calls = 0;
  // The parent is ignored and one child is returned each time, so every call goes one level
  // deeper. The number of calls is therefore the depth reached when LoadTree gives up.
  auto looping = [&calls](const json*, json& children) {
    ++calls;
    children = rtl::ParseJson(R"([{"mc":"环"}])");
  };
  EXPECT_THROW(tree->LoadTree(looping, "mc"), rtl::Exception);
  EXPECT_EQ(calls, kMaxTreeDepth);
}

TEST(DropDownTextTest, ALongTextIsCutByGbkBytesWithDotsAndAShortOneVanishes) {
  vcl::TFont font;
  font.SetName("微软雅黑");
  font.SetHeight(-15);
  const std::string text = "国家税务总局深圳市福田区税务局第一税务所";
  // 149 pixels, and the measured width of the cut text must fit in them with its dots included.
  const int room = 180 - 31;
  const std::string cut = controls::FitDropDownText(font, text, room);
  EXPECT_LE(vcl::MeasureText(font, cut).cx, room);
  // Guards the substr calls below: with fewer than 3 bytes the unsigned subtraction would wrap and
  // substr would throw.
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  // Only whole characters before the dots; a wider room keeps more of them.
  EXPECT_EQ(text.rfind(cut.substr(0, cut.size() - 3), 0), 0u);
  EXPECT_GT(controls::FitDropDownText(font, text, room + 60).size(), cut.size());
  // In 5 pixels nothing useful fits, so the result is empty and not bare dots. A text that fits
  // comes back unchanged.
  EXPECT_EQ(controls::FitDropDownText(font, "税务", 5), "");
  EXPECT_EQ(controls::FitDropDownText(font, "短", room), "短");
}

TEST_F(PopTreeTest, TheFrameTellsIdleOpenAndDisabledApart) {
  tree->LoadTree(LoadRegions, "mc");
  // Paints the form anew on each call, so every sample shows the current state. Subtracting the
  // two origins turns the control's position into one within the picture; the point is on the
  // control's top edge, halfway along.
  auto frameAt = [&] {
    vcl::Surface picture = vcl::RenderToSurface(*form);
    const vcl::TPoint origin = tree->ClientOrigin();
    const vcl::TPoint formOrigin = form->ClientOrigin();
    return picture.Pixel(origin.X - formOrigin.X + 90, origin.Y - formOrigin.Y);
  };
  EXPECT_EQ(frameAt(), 15263204);
  driver.Click(*tree);
  EXPECT_EQ(frameAt(), 16418114);
  driver.Click(*tree);
  tree->SetEnabled(false);
  EXPECT_EQ(frameAt(), 3355443);
}

struct CheckListTest : PickerFixture {
  CheckListTest() { list = Place<TCheckList>(); }
  TCheckList* list = nullptr;
};

TEST_F(CheckListTest, TheCheckedTextsAreJoinedInListOrderWhenThePopupCloses) {
  list->LoadItems(rtl::ParseJson(R"([{"dm":"1","mc":"养老"},{"dm":"2","mc":"医疗"},{"dm":"3"},{"dm":"4","mc":"工伤"}])"),
                  "mc");
  TFrmCheckList& pop = list->PopForm();
  ASSERT_EQ(pop.ItemCount(), 4);
  // Rows are 24 apart after an offset of 8, so item 3 is at 80. The entry without "mc" is not
  // skipped: it keeps its row and index with an empty caption.
  EXPECT_EQ(pop.Item(3).Top(), 3 * 24 + 8);
  EXPECT_EQ(pop.Item(2).Caption(), "");
  EXPECT_EQ(list->Text(), "");  // nothing checked

  driver.Click(*list);
  ASSERT_TRUE(pop.Visible());
  // Ticked in reverse, last item first, so the joined text below shows list order and not click
  // order.
  driver.Click(pop.Item(3));
  driver.Click(pop.Item(0));
  EXPECT_EQ(list->Text(), "");  // kept only when the pop-up closes
  // The point is inside the 500 by 400 form but well away from the control, which ends at 200 by
  // 48.
  vcl::InputDispatcher().Click(*form, 400, 350);  // a press elsewhere closes it
  EXPECT_FALSE(pop.Visible());
  EXPECT_EQ(list->Text(), "养老，工伤");
  EXPECT_EQ(list->CheckedItems(), rtl::ParseJson(R"([{"dm":"1","mc":"养老"},{"dm":"4","mc":"工伤"}])"));

  // A value that is not an array empties the list and also drops the text and the checked items
  // left from the earlier choice.
  list->LoadItems(json("not an array"), "mc");
  EXPECT_EQ(pop.ItemCount(), 0);
  EXPECT_EQ(list->Text(), "");
  EXPECT_TRUE(list->CheckedItems().empty());
}

}  // namespace
}  // namespace velquor
