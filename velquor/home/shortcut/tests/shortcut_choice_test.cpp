// The ticks of the shortcut settings: which entries are listed and counted, where a click ticks, the
// limit, disabled entries and the saved entries in tree order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "velquor/home/shortcut/shortcut_choice.h"

namespace velquor {
namespace {

using nlohmann::json;

// The name doubles as the code, so tests can compare either. A leaf still carries an empty
// subList, which the choice walks without adding anything.
json Entry(const std::string& name, bool check, json subList = json::array(), bool visible = true,
           bool disable = false) {
  return {{"DISPLAYNAME", name}, {"CODE", name}, {"visible", visible}, {"check", check},
          {"disable", disable},  {"subList", std::move(subList)}};
}

// 人员 (ticked) with 增员 (ticked) and 减员; 缴费 (disabled, ticked) with 申报; 隐藏 (invisible, ticked)
// with a ticked visible child.
json Menu() {
  return json::array({Entry("人员", true, json::array({Entry("增员", true), Entry("减员", false)})),
                      Entry("缴费", true, json::array({Entry("申报", false)}), true, true),
                      Entry("隐藏", true, json::array({Entry("隐藏下级", true)}), false)});
}

// Joins name and level, so one comparison checks order, depth and which entries are listed.
std::vector<std::string> Names(const std::vector<ShortcutNode>& nodes) {
  std::vector<std::string> names;
  for (const auto& node : nodes) names.push_back((*node.entry)["DISPLAYNAME"].get<std::string>() + "/" +
                                                 std::to_string(node.level));
  return names;
}

TEST(ShortcutChoiceTest, InvisibleEntriesAndTheirChildrenAreNeitherListedNorCounted) {
  json menu = Menu();
  // Neither addition may be listed: a bare string is no object, and the text "true" is not a
  // boolean, so that entry reads as invisible and its tick is not counted.
  menu.push_back("not an entry");
  menu.push_back({{"DISPLAYNAME", "旗标为文本"}, {"visible", "true"}, {"check", true}});
  const ShortcutChoice choice(menu, 5);
  EXPECT_EQ(Names(choice.Nodes()), (std::vector<std::string>{"人员/0", "增员/1", "减员/1", "缴费/0", "申报/1"}));
  // The three are 人员, 增员 and 缴费; the disabled one counts, the two ticks in the hidden branch do
  // not.
  EXPECT_EQ(choice.Count(), 3);
}

TEST(ShortcutChoiceTest, OnlyAClickInsideTheCheckImageTicks) {
  struct Case {
    size_t node;  // 0 人员 (level 0, ticked), 2 减员 (level 1, not ticked)
    int x;
    ShortcutChoice::Click result;
  } const cases[] = {
      {0, 4, ShortcutChoice::Click::Ignored},   {0, 5, ShortcutChoice::Click::Flipped},
      {0, 21, ShortcutChoice::Click::Flipped},  {0, 22, ShortcutChoice::Click::Ignored},
      {0, 60, ShortcutChoice::Click::Ignored},  {2, 22, ShortcutChoice::Click::Ignored},
      {2, 23, ShortcutChoice::Click::Flipped},  {2, 39, ShortcutChoice::Click::Flipped},
      {2, 40, ShortcutChoice::Click::Ignored},  {9, 10, ShortcutChoice::Click::Ignored},
  };
  // The cases sit on both sides of each edge: 4 and 22 miss at level 0 while 5 and 21 hit, and at
  // level 1 the hits run from 23 to 39.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.node) + " at " + std::to_string(c.x));
    // A flip writes into the menu itself, so each case needs a new one to start from three ticks
    // again.
    json menu = Menu();
    ShortcutChoice choice(menu, 5);
    // Node 9 lies past the five listed nodes; the size test keeps it from being used as an index.
    const bool before = c.node < choice.Nodes().size() && (*choice.Nodes()[c.node].entry)["check"].get<bool>();
    EXPECT_EQ(choice.ClickAt(c.node, c.x), c.result);
    if (c.result == ShortcutChoice::Click::Flipped) {
      EXPECT_NE((*choice.Nodes()[c.node].entry)["check"].get<bool>(), before);
      // From three ticks, unticking 人员 leaves 2 and ticking 减员 makes 4, which the limit of 5 still
      // allows.
      EXPECT_EQ(choice.Count(), before ? 2 : 4);
    } else {
      EXPECT_EQ(choice.Count(), 3);
    }
  }
}

TEST(ShortcutChoiceTest, ADisabledEntryShowsItsOwnImageAndCannotBeTicked) {
  json menu = Menu();
  ShortcutChoice choice(menu, 5);
  // Node 3 is both disabled and ticked, which shows that the disabled image wins.
  EXPECT_EQ(ShortcutChoice::ImageIndex(*choice.Nodes()[3].entry), 3);
  EXPECT_EQ(ShortcutChoice::ImageIndex(*choice.Nodes()[0].entry), 0);
  EXPECT_EQ(ShortcutChoice::ImageIndex(*choice.Nodes()[2].entry), 1);
  // At level 0, x = 10 is well inside the image, so only the disable flag can be what stops this
  // click.
  EXPECT_EQ(choice.ClickAt(3, 10), ShortcutChoice::Click::Ignored);
  // Read from the menu and not through the choice, since both must be the same object.
  EXPECT_TRUE(menu[1]["check"].get<bool>());
  EXPECT_EQ(choice.Count(), 3);
}

TEST(ShortcutChoiceTest, ATickPastTheLimitIsTakenBack) {
  json menu = Menu();
  // The limit equals the ticks already there, so the very next tick is one too many.
  ShortcutChoice choice(menu, 3);
  // Node 4 is 申报 at level 1, where x = 30 falls inside the image.
  EXPECT_EQ(choice.ClickAt(4, 30), ShortcutChoice::Click::OverLimit);
  EXPECT_FALSE(menu[1]["subList"][0]["check"].get<bool>());
  EXPECT_EQ(choice.Count(), 3);
  EXPECT_EQ(ShortcutChoice::LimitMessage(choice.Limit()), "最多可设置3个快捷按钮功能。");
  // Taking one away makes room again.
  EXPECT_EQ(choice.ClickAt(1, 30), ShortcutChoice::Click::Flipped);
  // The same click that was refused now succeeds: the count went from 3 to 2 and comes back to 3.
  EXPECT_EQ(choice.ClickAt(4, 30), ShortcutChoice::Click::Flipped);
  EXPECT_EQ(choice.Count(), 3);
}

TEST(ShortcutChoiceTest, TheSavedEntriesAreCopiesOfTheTickedOnesInTreeOrder) {
  json menu = Menu();
  ShortcutChoice choice(menu, 5);
  // Ticking a later entry before unticking an earlier one shows that the result follows the tree
  // and not the order of clicks.
  choice.ClickAt(4, 30);  // 申报
  choice.ClickAt(1, 30);  // 增员 off
  json saved = choice.CheckedEntries();
  std::vector<std::string> names;
  for (const auto& entry : saved) names.push_back(entry["CODE"]);
  EXPECT_EQ(names, (std::vector<std::string>{"人员", "缴费", "申报"}));
  // A ticked parent is copied whole, so its children come along although neither of them is ticked
  // by now.
  EXPECT_EQ(saved[0]["subList"].size(), 2u);  // passed through unchanged
  saved[0]["check"] = false;  // a copy: the menu keeps its tick
  EXPECT_TRUE(menu[0]["check"].get<bool>());
}

}  // namespace
}  // namespace velquor
